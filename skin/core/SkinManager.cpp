/*
 * Finds, loads and caches a skin's images and colours by looking up group and key in ZtSkin.xml.
 * In folder mode files are read from the skin's own folder; otherwise a .skn pack is read, its
 * entries are kept in memory for images, and the definition, colour and Common files are written
 * to the program's Skin folder. LoadStartupSkin sets this going, and GetImage then serves pointers
 * from a cache keyed by file name. One manager is made on first use and lives until
 * FreeSkinManager.
 */
#include "skin/core/SkinManager.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>

#include "core/util/ColorScheme.h"
#include "core/util/Log.h"
#include "core/util/XmlText.h"
#include "platform/base/AsciiCase.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/Encoding.h"
#include "platform/base/Path.h"
#include "platform/sys/Folders.h"
#include "platform/ui/Image.h"
#include "platform/ui/controls/MessageBox.h"
#include "skin/core/SkinPackFile.h"

extern const unsigned char kDefaultSkinPack[];
extern const std::size_t kDefaultSkinPackSize;

namespace fs = std::filesystem;

namespace {

CSkinManager* g_manager = nullptr;
COLORREF g_transparentColor = kDefaultTransparentColor;

std::string ProgramSkinRoot() { return JoinPath(GetProgramFolder(), "Skin/"); }

// A file of the skin by the name the definition gives, found with letter case ignored when the
// exact spelling does not exist (skins are made on systems that ignore case).
std::string ResolveSkinFile(const std::string& path) {
  const std::string native = NativePath(path);
  if (FileExists(native)) return native;
  // When this search finds nothing either, the native path is returned as it was and the caller's
  // read fails in the ordinary way.
  const std::string found = FindPathNoCase(native);
  return found.empty() ? native : found;
}

// The part of an entry name after its last separator.
std::string EntryBaseName(const std::string& name) {
  // Either separator counts: a\b/c.png gives c.png.
  const std::size_t cut = name.find_last_of("\\/");
  return cut == std::string::npos ? name : name.substr(cut + 1);
}

// True when path, once normalised, lies inside folder.
bool StaysUnder(const fs::path& folder, const fs::path& path) {
  // Works on the text of the paths only: Skin/../x normalises to x and so is not under Skin.
  const fs::path base = folder.lexically_normal();
  const fs::path target = path.lexically_normal();
  auto b = base.begin();
  auto t = target.begin();
  // A base ending in a separator has an empty last component, which no real target would match, so
  // the loop stops before it.
  for (; b != base.end() && !b->empty(); ++b, ++t) {
    if (t == target.end() || *b != *t) return false;
  }
  // Something must remain after the base. DeleteExtractedSkinFiles needs this to stop climbing at
  // the root folder.
  return t != target.end();
}

}  // namespace

bool CStringLessNoCase::operator()(const std::string& a, const std::string& b) const {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    // Comparing as unsigned keeps the order of UTF-8 names the same whether char is signed or not.
    return static_cast<unsigned char>(LowerAscii(x)) < static_cast<unsigned char>(LowerAscii(y));
  });
}

// Numbers that do not match are left untouched, so the caller must set all three first: RGB(10,20)
// changes r and g only, and an empty text nothing.
void ScanSkinColor(const std::string& text, int& r, int& g, int& b) {
  std::sscanf(text.c_str(), "RGB(%d,%d,%d)", &r, &g, &b);
}

namespace {

COLORREF ColorOf(int r, int g, int b) {
  // Each part is cut to its low byte: 300 becomes 44 and -1 becomes 255.
  return RGB(static_cast<BYTE>(r & 0xFF), static_cast<BYTE>(g & 0xFF), static_cast<BYTE>(b & 0xFF));
}

}  // namespace

CSkinManager::CSkinManager() = default;

CSkinManager::~CSkinManager() {
  m_document.reset();
  FreeImages();
  FreePackEntries();
}

BOOL CSkinManager::LoadSkinXml(const std::string& path) {
  // The old definition goes first, so after a failed load FindKey finds nothing rather than items
  // of the earlier skin.
  m_document.reset();
  std::string text;
  if (!ReadWholeFile(ResolveSkinFile(path), &text)) return FALSE;
  auto document = std::make_unique<TiXmlDocument>();
  if (!ParseXmlText(*document, text, TIXML_ENCODING_UTF8)) return FALSE;
  m_document = std::move(document);
  return TRUE;
}

BOOL CSkinManager::ExtractPackFiles(const std::string& packPath, const std::string& marker,
                                    const std::string& destination) {
  std::vector<SkinPackFileEntry> entries;
  if (!ReadSkinPackFile(NativePath(packPath), &entries)) return FALSE;
  const fs::path root = NativePath(destination);
  for (const SkinPackFileEntry& entry : entries) {
    const std::string name = GbkToUtf8(entry.name);
    // The name is kept from the marker on: with marker Common, Blue/Common/a.png is written to
    // Common/a.png under destination.
    const std::size_t at = name.find(marker);
    if (at == std::string::npos) continue;
    const fs::path target = NativePath(JoinPath(destination, name.substr(at)));
    // Names were checked when the pack was read; this keeps every write inside the folder.
    if (!StaysUnder(root, target)) continue;
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    fs::remove(target, ec);
    if (!SaveFileAtomically(target.string(), entry.data)) continue;
    // Loading again can write the same file, and the list should hold each path once for the later
    // deletion.
    if (std::find(m_extractedFiles.begin(), m_extractedFiles.end(), target.string()) == m_extractedFiles.end())
      m_extractedFiles.push_back(target.string());
  }
  return TRUE;
}

void CSkinManager::LoadSkinPack(const std::string& path) {
  const std::string destination = ProgramSkinRoot();
  for (const char* marker : {"Sys.color", "ZtSkin.xml", "Common"}) ExtractPackFiles(path, marker, destination);
  // Cleared before the checks below, so a failed load leaves no entries of the earlier pack.
  FreePackEntries();
  if (path.empty()) {
    AfxMessageBox("皮肤资源文件[skn]没有找到或者路径不正确", MB_OK);
    return;
  }
  std::vector<SkinPackFileEntry> entries;
  if (!ReadSkinPackFile(NativePath(path), &entries)) return;
  // Entries go in under their bare file name, so LoadImageFromPack needs no folder. Their data is
  // moved, as the list is not used again.
  for (SkinPackFileEntry& entry : entries)
    m_packEntries.emplace(EntryBaseName(GbkToUtf8(entry.name)), std::move(entry.data));
  // Reads the file extracted above, so the extraction must come first.
  LoadSkinXml(JoinPath(destination, "ZtSkin.xml"));
}

BOOL CSkinManager::LoadImageFromPack(CImage* image, const std::string& entryName) {
  auto it = m_packEntries.find(entryName);
  if (it == m_packEntries.end()) {
    GetLogFile().Write("没有找到资源文件【%s】,请确认ztskin.xml配置是否正确\r\n", entryName.c_str());
    return FALSE;
  }
  // LoadFromMemory reports success as 0.
  return image->LoadFromMemory(it->second.data(), it->second.size()) == 0 ? TRUE : FALSE;
}

// Takes the first element of each name below zt_skin. The result belongs to m_document and is gone
// after the next LoadSkinXml.
const TiXmlElement* CSkinManager::FindKey(const std::string& group, const std::string& key) const {
  if (!m_document) return nullptr;
  const TiXmlElement* root = m_document->FirstChildElement("zt_skin");
  const TiXmlElement* g = root != nullptr ? root->FirstChildElement(group.c_str()) : nullptr;
  return g != nullptr ? g->FirstChildElement(key.c_str()) : nullptr;
}

// The element must not be null. A missing attribute reads as empty text, which ScanSkinColor takes
// as no change.
std::string CSkinManager::AttributeText(const TiXmlElement* element, const char* attribute) const {
  const char* value = element->Attribute(attribute);
  return value != nullptr ? value : "";
}

std::string CSkinManager::ErrorImagePath() const {
  return JoinPath(ProgramSkinRoot(), m_skinName + "/Error.png");
}

// The cache owns the result. A change of skin reloads the content of the same CImage object, so
// windows may hold the pointer until FreeImages.
CImage* CSkinManager::GetImage(const std::string& group, const std::string& key, const std::string& attribute) {
  std::string fileName = "Error.png";
  std::string path = ErrorImagePath();
  if (const TiXmlElement* element = FindKey(group, key)) {
    fileName = AttributeText(element, attribute.c_str());
    path = GetSkinFolder() + fileName;
  }
  // Folder mode uses the path and pack mode the bare name, so both are set together above.
  auto load = [&](CImage* image) {
    if (m_folderMode) {
      image->Load(ResolveSkinFile(path));
    } else {
      LoadImageFromPack(image, fileName);
    }
  };
  // Keys that name the same file share one image.
  auto it = m_images.find(fileName);
  if (it != m_images.end()) {
    CSkinImageEntry& entry = *it->second;
    if (entry.skinName != m_skinName) {
      entry.skinName = m_skinName;
      // An image that never loaded stays empty: windows hold the pointer and test it.
      if (!entry.image->IsNull()) {
        entry.image->Destroy();
        load(entry.image.get());
      }
    }
    return entry.image.get();
  }
  // Kept even when loading fails: the caller gets an empty image, not null, and later calls return
  // it without another try.
  auto entry = std::make_unique<CSkinImageEntry>();
  entry->image = std::make_unique<CImage>();
  entry->skinName = m_skinName;
  load(entry->image.get());
  CImage* image = entry->image.get();
  m_images.emplace(fileName, std::move(entry));
  return image;
}

std::string CSkinManager::GetImagePath(const std::string& group, const std::string& key,
                                       const std::string& attribute) {
  const TiXmlElement* element = FindKey(group, key);
  if (element == nullptr) return ErrorImagePath();
  return NativePath(GetSkinFolder() + AttributeText(element, attribute.c_str()));
}

BOOL CSkinManager::GetColorItem(const std::string& group, const std::string& key, SkinColorItem& item) {
  // Set before the lookup, so the path is filled in even when the result is FALSE.
  item.imagePath = ErrorImagePath();
  const TiXmlElement* element = FindKey(group, key);
  if (element == nullptr) return FALSE;
  int r = 0, g = 0, b = 0;
  ScanSkinColor(AttributeText(element, "color_begin"), r, g, b);
  item.color_begin = ColorOf(r, g, b);
  // r, g and b still hold the first colour, so without a readable color_end both ends are the
  // same.
  ScanSkinColor(AttributeText(element, "color_end"), r, g, b);
  item.color_end = ColorOf(r, g, b);
  // TinyXML leaves the value alone when the attribute is missing, so the caller's draw_style
  // stands.
  element->QueryIntAttribute("draw_style", &item.draw_style);
  item.text = AttributeText(element, "text");
  return TRUE;
}

COLORREF CSkinManager::GetTransparentColor() {
  const TiXmlElement* element = FindKey("Global", "color_transparent");
  if (element == nullptr) return kDefaultTransparentColor;
  // A key that exists without a readable colour gives black, not the default.
  int r = 0, g = 0, b = 0;
  ScanSkinColor(AttributeText(element, "Color"), r, g, b);
  return ColorOf(r, g, b);
}

COLORREF CSkinManager::GetItemTransparentColor(const std::string& group, const std::string& key) {
  const TiXmlElement* element = FindKey(group, key);
  if (element == nullptr) return kDefaultTransparentColor;
  int r = 0, g = 0, b = 0;
  ScanSkinColor(AttributeText(element, "color_transparent"), r, g, b);
  return ColorOf(r, g, b);
}

void CSkinManager::EnumSkins() {
  m_skinNames.clear();
  std::error_code ec;
  std::vector<std::string> names;
  for (const auto& item : fs::directory_iterator(NativePath(ProgramSkinRoot()), ec)) {
    const std::string name = item.path().filename().string();
    // Hidden and read-only entries stand where the system's extra attributes did.
    if (name.empty() || name[0] == '.') continue;
    // symlink_status describes the link itself, which is neither a directory nor a regular file,
    // so links are left out.
    const auto status = item.symlink_status(ec);
    if ((status.permissions() & fs::perms::owner_write) == fs::perms::none) continue;
    if (m_folderMode) {
      if (fs::is_directory(status) && name != "Common") names.push_back(name);
    } else if (fs::is_regular_file(status)) {
      const std::size_t at = name.find(".skn");
      // For blue.skn the position is 4: the text before it plus the empty rest from 8 gives blue.
      if (at != std::string::npos) names.push_back(name.substr(0, at) + name.substr(at + 4));
    }
  }
  // Directory order is unspecified, while GetSkinName goes by index, so sorting keeps the indices
  // steady.
  std::sort(names.begin(), names.end());
  m_skinNames = std::move(names);
}

std::string CSkinManager::GetSkinName(int index) const {
  if (index < 0 || index >= GetSkinCount()) return {};
  return m_skinNames[static_cast<std::size_t>(index)];
}

// Ends the images behind the pointers that GetImage handed out; they must not be used afterwards.
void CSkinManager::FreeImages() {
  for (auto& [name, entry] : m_images) entry->image->Destroy();
  m_images.clear();
}

void CSkinManager::FreePackEntries() { m_packEntries.clear(); }

// For Skin/Common/a/b.png the file goes first, then Common/a and Common if they are empty; the
// climb stops at Skin.
void CSkinManager::DeleteExtractedSkinFiles() {
  const fs::path root = fs::path(NativePath(ProgramSkinRoot())).lexically_normal();
  std::error_code ec;
  for (const std::string& file : m_extractedFiles) {
    fs::remove(file, ec);
    // Folders the extraction made go when nothing else lies in them.
    for (fs::path dir = fs::path(file).parent_path().lexically_normal(); StaysUnder(root, dir);
         dir = dir.parent_path()) {
      // A folder with other content cannot be removed, and its parents then cannot be empty
      // either.
      if (!fs::remove(dir, ec)) break;
    }
  }
  m_extractedFiles.clear();
}

// In pack mode a scheme stored by SaveColorSchemeFile wins over the Sys.color extracted from the
// pack.
std::string CSkinManager::GetColorSchemeFolder() const {
  if (!m_folderMode) {
    const std::string user = JoinPath(GetProgramFolder(), "Self/Skin/" + m_skinName + "/");
    if (FileExists(JoinPath(user, "Sys.color"))) return user;
  }
  return GetSkinFolder();
}

std::string CSkinManager::GetColorSchemeSavePath() const {
  if (m_folderMode) return GetSkinFolder() + "Sys.color";
  // Extracted files are overwritten by the next pack and deleted at the end, so a saved scheme has
  // its own folder per skin name.
  return JoinPath(GetProgramFolder(), "Self/Skin/" + m_skinName + "/Sys.color");
}

CSkinManager* GetSkinManager() {
  if (g_manager == nullptr) g_manager = new CSkinManager;
  return g_manager;
}

void FreeSkinManager() {
  if (g_manager == nullptr) return;
  // The list of extracted files lives in the manager, so they must be deleted before it is.
  if (!g_manager->IsFolderMode()) g_manager->DeleteExtractedSkinFiles();
  delete g_manager;
  g_manager = nullptr;
}

// The result ends in a slash, which callers rely on when they append a file name. Pack mode has no
// folder per skin.
std::string GetSkinFolder() {
  const CSkinManager* manager = GetSkinManager();
  if (manager->IsFolderMode()) return ProgramSkinRoot() + manager->GetCurrentSkinName() + "/";
  return ProgramSkinRoot();
}

COLORREF GetSharedTransparentColor() { return g_transparentColor; }
void SetSharedTransparentColor(COLORREF color) { g_transparentColor = color; }

bool InstallDefaultSkinPack() {
  const std::string path = JoinPath(GetSharedFolder(), std::string("Skin/") + kDefaultSkinName + ".skn");
  const std::string_view pack(reinterpret_cast<const char*>(kDefaultSkinPack), kDefaultSkinPackSize);
  std::string installed;
  // The size test spares reading a file that cannot match; an identical pack is not written again.
  if (GetFileSize(path) == static_cast<std::int64_t>(pack.size()) && ReadWholeFile(path, &installed) &&
      installed == pack)
    return true;
  CreateFolder(JoinPath(GetSharedFolder(), "Skin"));
  // A failed save still counts as success when a pack is already there to load.
  return SaveFileAtomically(path, pack) || FileExists(path);
}

BOOL LoadStartupSkin() {
  CSkinManager* manager = GetSkinManager();
  const std::string name = manager->GetCurrentSkinName();
  // The folder is passed as a function, so each call works it out from the manager's state at that
  // time.
  SetColorSchemeServices({[] { return GetSkinManager()->GetColorSchemeFolder(); }, nullptr});
  if (manager->IsFolderMode()) {
    if (!FolderExists(JoinPath(GetSharedFolder(), "Skin/" + name))) return FALSE;
    manager->LoadSkinXml(GetSkinFolder() + "ZtSkin.xml");
    return TRUE;
  }
  // Must come before LoadSkinPack, which reads the file put in place here.
  if (name == kDefaultSkinName) InstallDefaultSkinPack();
  manager->LoadSkinPack(JoinPath(GetSharedFolder(), "Skin/" + name + ".skn"));
  return TRUE;
}

// The table must hold kColorSchemeSize colours; they are written after a four-byte header.
bool SaveColorSchemeFile(const COLORREF* table) {
  std::string bytes;
  auto put = [&](std::uint32_t v) {
    // Lowest byte first, whatever the machine's own order: 0x80000000 is written as 00 00 00 80.
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>(v >> (8 * i)));
  };
  put(0x80000000u);
  for (int i = 0; i < kColorSchemeSize; ++i) put(table[i]);
  const std::string path = GetSkinManager()->GetColorSchemeSavePath();
  CreateFolder(fs::path(path).parent_path().string());
  return SaveFileAtomically(path, bytes);
}

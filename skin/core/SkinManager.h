#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Color.h"
#include "platform/base/Types.h"

class CImage;
class TiXmlDocument;
class TiXmlElement;

// The name of the skin a first start uses and installs.
inline constexpr const char* kDefaultSkinName = "深海蓝";
// The transparent colour until a skin names its own.
inline constexpr COLORREF kDefaultTransparentColor = RGB(5, 3, 94);

// What a colour item of the skin definition holds; GetColorItem fills it.
struct SkinColorItem {
  std::string imagePath;
  std::string text;
  COLORREF color_begin = RGB(0, 26, 48);
  COLORREF color_end = RGB(0, 81, 123);
  int draw_style = 0;
};

// Byte-wise order of the lower-cased names: file names differing only in letter case are one key.
struct CStringLessNoCase {
  bool operator()(const std::string& a, const std::string& b) const;
};

// One cached image and the skin it was last loaded under.
struct CSkinImageEntry {
  std::unique_ptr<CImage> image;
  std::string skinName;
};

// The current skin: a folder of loose files (<program folder>/Skin/<name>/) or a pack
// (<shared folder>/Skin/<name>.skn, whose definition, colours and Common tree are extracted to
// <program folder>/Skin/ and whose images stay in memory). Answers lookups by group, key and
// attribute of ZtSkin.xml with cached images, paths and colours. User-interface thread only.
class CSkinManager {
 public:
  CSkinManager();
  ~CSkinManager();
  CSkinManager(const CSkinManager&) = delete;
  CSkinManager& operator=(const CSkinManager&) = delete;

  // Where skins live: folder mode (profile SystemL2/bSkinType non-zero) or pack mode, and the
  // current skin's name (System/SkinTemplate).
  void SetFolderMode(bool folders) { m_folderMode = folders; }
  bool IsFolderMode() const { return m_folderMode; }
  void SetCurrentSkinName(const std::string& name) { m_skinName = name; }
  const std::string& GetCurrentSkinName() const { return m_skinName; }

  // Parses the file (UTF-8) as the skin definition; on failure no document stays and FALSE.
  BOOL LoadSkinXml(const std::string& path);
  // Extracts the pack's definition, colours and Common tree, keeps its entries in memory and
  // loads the extracted ZtSkin.xml. A damaged pack is refused: nothing is extracted or kept.
  void LoadSkinPack(const std::string& path);
  bool HasDocument() const { return m_document != nullptr; }

  // The cached image the attribute names (Error.png of the skin when the key is missing); the
  // pointer stays valid and keeps its identity while the manager lives. Never null.
  CImage* GetImage(const std::string& group, const std::string& key, const std::string& attribute);
  std::string GetImagePath(const std::string& group, const std::string& key, const std::string& attribute);
  BOOL GetColorItem(const std::string& group, const std::string& key, SkinColorItem& item);
  COLORREF GetTransparentColor();
  COLORREF GetItemTransparentColor(const std::string& group, const std::string& key);

  void EnumSkins();
  int GetSkinCount() const { return static_cast<int>(m_skinNames.size()); }
  std::string GetSkinName(int index) const;

  void FreeImages();
  void FreePackEntries();
  // Removes what pack extraction wrote (only the files it recorded, and the folders it made).
  void DeleteExtractedSkinFiles();

  // The colour file the scheme is read from: in pack mode the user's own scheme of this skin
  // when there is one (edits must outlive the extracted Sys.color, which exit removes), else
  // the skin's Sys.color. Edits are written to GetColorSchemeSavePath.
  std::string GetColorSchemeFolder() const;
  std::string GetColorSchemeSavePath() const;

 private:
  BOOL ExtractPackFiles(const std::string& packPath, const std::string& marker, const std::string& destination);
  BOOL LoadImageFromPack(CImage* image, const std::string& entryName);
  const TiXmlElement* FindKey(const std::string& group, const std::string& key) const;
  std::string AttributeText(const TiXmlElement* element, const char* attribute) const;
  std::string ErrorImagePath() const;

  std::unique_ptr<TiXmlDocument> m_document;
  std::vector<std::string> m_skinNames;
  std::map<std::string, std::unique_ptr<CSkinImageEntry>, CStringLessNoCase> m_images;
  std::map<std::string, std::string, CStringLessNoCase> m_packEntries;
  std::vector<std::string> m_extractedFiles;
  std::vector<std::string> m_extractedFolders;
  bool m_folderMode = false;
  std::string m_skinName = kDefaultSkinName;
};

// The one manager, created empty on the first call.
CSkinManager* GetSkinManager();
// Destroys the manager (in pack mode with the files its extraction wrote).
void FreeSkinManager();

// The skin folder with a trailing slash: <program folder>/Skin/<name>/ in folder mode,
// <program folder>/Skin/ in pack mode.
std::string GetSkinFolder();

// The colour key of skinned layered windows and transparent blits.
COLORREF GetSharedTransparentColor();
void SetSharedTransparentColor(COLORREF color);

// Start-up: folder mode needs <shared folder>/Skin/<name> (FALSE without it) and loads its
// ZtSkin.xml; pack mode loads <shared folder>/Skin/<name>.skn. Points the colour scheme at the
// skin's colour file.
BOOL LoadStartupSkin();
// Pack mode's start: writes the built-in default pack to <shared folder>/Skin/ when it is not
// there or holds another version of it (a newer program brings its own default skin). True when
// the pack exists afterwards.
bool InstallDefaultSkinPack();
// Writes the 64 colours in the marked form (0x80000000, then the colours) to the current skin's
// colour file for edits (GetColorSchemeSavePath), atomically.
bool SaveColorSchemeFile(const COLORREF* table);
// Parses "RGB(%d,%d,%d)" into r, g, b (components not read keep their values).
void ScanSkinColor(const std::string& text, int& r, int& g, int& b);

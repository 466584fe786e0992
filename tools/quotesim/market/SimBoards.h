#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CSimMarket;
struct CSimSecurity;

// The server boards of the generated market, the one place that says which A shares belong to
// which concept (board ids 1001..), industry (2001..) and region (3001..) board. In security-id
// fields a board travels as 2,000,000 + its id (2001xxx, 2002xxx, 2003xxx). Every A share is in
// exactly one industry board, whose id is the share's industry code, one region board and up to
// two concept boards.
struct CSimBoard {
  std::uint32_t id = 0;
  std::string name;
  std::vector<std::uint32_t> members;  // security ids, ascending
};

class CSimBoards {
 public:
  explicit CSimBoards(const CSimMarket& market);

  // Class 0 concept, 1 industry, 2 region.
  const std::vector<CSimBoard>& OfClass(int c) const { return m_classes[c]; }
  const CSimBoard* Find(std::uint32_t boardId) const;
  // The board of that name in any class, or null.
  const CSimBoard* FindByName(const std::string& name) const;
  bool Contains(std::uint32_t boardId, std::uint32_t securityId) const;
  // The industry code of a share: the id of its industry board; 0 for other securities.
  static std::uint32_t IndustryOf(std::uint32_t seed, const CSimSecurity& s);
  static std::uint32_t RegionOf(std::uint32_t seed, const CSimSecurity& s);
  // Bit k set: the share is in concept board 1001 + k.
  static std::uint32_t ConceptsOf(std::uint32_t seed, const CSimSecurity& s);

 private:
  std::vector<CSimBoard> m_classes[3];
};

// The boards of the generated market, made once.
const CSimBoards& SimBoardsOf(const CSimMarket& market);

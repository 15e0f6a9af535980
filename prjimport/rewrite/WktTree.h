// Well-Known Text (version 1) read into a tree, with the place of every node in the text.
#pragma once

#include <cstddef>
#include <list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "rewrite/EsriRewrite.h"

namespace prjimport {

struct WktNode;

// The children of an element, in order: a run of the reading's nodes, which hold every
// element's children together, one run after another.
class WktChildren {
 public:
  const WktNode* begin() const;
  const WktNode* end() const;
  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  const WktNode& operator[](std::size_t i) const;
  const WktNode& at(std::size_t i) const;

 private:
  friend class WktChildrenMaker;
  const WktNode* nodes_ = nullptr;  // the reading's nodes, once the reading is done
  std::size_t first_ = 0;           // where the run begins among them
  std::size_t count_ = 0;
};

// One node of a WKT text: an element (KEYWORD[children] or KEYWORD(children)), a quoted
// text, or a bare word (a number, EAST).
struct WktNode {
  enum class Kind { Element, Quoted, Word };
  Kind kind = Kind::Element;
  // The keyword, the quoted text without quotes, or the word: where it lies in the text
  // read, or, for a quoted text with doubled quotes, in the reading's copy of it.
  std::string_view text;
  TextPlace place;       // of the keyword, the opening quote or the word's first byte
  WktChildren children;  // an element's, in order
};

inline const WktNode* WktChildren::begin() const { return nodes_ + first_; }
inline const WktNode* WktChildren::end() const { return nodes_ + first_ + count_; }
inline const WktNode& WktChildren::operator[](std::size_t i) const { return nodes_[first_ + i]; }
inline const WktNode& WktChildren::at(std::size_t i) const {
  if (i >= count_) throw std::out_of_range("no such child of the WKT element");
  return nodes_[first_ + i];
}

// What reading a WKT text gave. Its nodes look into the text read, which must outlive it,
// and into the reading itself, which may be moved but not copied.
struct WktReading {
  WktReading() = default;
  WktReading(WktReading&&) = default;
  WktReading& operator=(WktReading&&) = default;
  WktReading(const WktReading&) = delete;
  WktReading& operator=(const WktReading&) = delete;
  ~WktReading() = default;

  std::vector<WktNode> roots;  // the elements at the top, in order; empty when unreadable
  // Every element's children, one run after another (a vector's buffer stays put when the
  // reading moves).
  std::vector<WktNode> nodes;
  // The quoted texts that held doubled quotes, each with one quote for two: the nodes'
  // texts look into them (a list, so that neither a new one nor a move shifts them).
  std::list<std::string> unquoted;
  std::string error;  // why the text is not WKT; empty when it is
  TextPlace errorPlace;
  // How the text's form differs from the one-line ESRI form: a byte-order mark, ( ) as
  // brackets, white space between elements. At most one change of each kind, except white
  // space between a keyword and its bracket, which is given at every keyword.
  std::vector<RewriteChange> formChanges;
};

// Elements nest at most this deep; WKT1 systems need 6 (COMPD_CS, PROJCS, GEOGCS, DATUM,
// SPHEROID, AUTHORITY).
inline constexpr int kMaxWktDepth = 16;

// A text holds at most this many nodes (elements, quoted texts and words); a system in WKT1
// has a few hundred at most. The limit bounds the tree's memory whatever the text's size.
inline constexpr int kMaxWktNodes = 10000;

// Whether text, past white space and a byte-order mark, begins with a keyword and its
// opening bracket: whether it is meant as WKT.
bool looksLikeWkt(std::string_view text);

// Reads every top-level element of text in one pass. A top-level element after the first
// that does not read ends the roots there, noted in formChanges. The reading's nodes look
// into text.
WktReading readWkt(std::string_view text);

}  // namespace prjimport

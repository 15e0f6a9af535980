// Well-Known Text (version 1) read into a tree, with the place of every node in the text.
#pragma once

#include <list>
#include <string>
#include <string_view>
#include <vector>

#include "rewrite/EsriRewrite.h"

namespace prjimport {

// One node of a WKT text: an element (KEYWORD[children] or KEYWORD(children)), a quoted
// text, or a bare word (a number, EAST).
struct WktNode {
  enum class Kind { Element, Quoted, Word };
  Kind kind = Kind::Element;
  // The keyword, the quoted text without quotes, or the word: where it lies in the text
  // read, or, for a quoted text with doubled quotes, in the reading's copy of it.
  std::string_view text;
  TextPlace place;                // of the keyword, the opening quote or the word's first byte
  std::vector<WktNode> children;  // an element's, in order
};

// What reading a WKT text gave. Its nodes look into the text read, which must outlive it.
struct WktReading {
  std::vector<WktNode> roots;  // the elements at the top, in order; empty when unreadable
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

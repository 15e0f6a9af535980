#include "rewrite/WktTree.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

namespace prjimport {

// Sets the runs of children as the reader makes them, and points them at the reading's
// nodes once these stay put.
class WktChildrenMaker {
 public:
  static void setRun(WktChildren& children, std::size_t first, std::size_t count) {
    children.first_ = first;
    children.count_ = count;
  }
  static void pointAt(WktChildren& children, const std::vector<WktNode>& nodes) {
    children.nodes_ = nodes.data();
  }
};

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// What a byte can be in WKT, as bits of one table: every test of a byte is one look.
enum ByteClass : unsigned char {
  kSpace = 1,         // white space
  kKeywordStart = 2,  // a letter or '_'
  kKeywordChar = 4,   // a letter, a digit or '_'
  kDelimiter = 8,     // what ends a bare word: white space, ',', brackets, '"'
};

struct ByteClasses {
  unsigned char of[256] = {};
  constexpr ByteClasses() {
    for (const char c : {' ', '\t', '\n', '\r', '\f', '\v'})
      of[static_cast<unsigned char>(c)] = kSpace | kDelimiter;
    for (int c = 'A'; c <= 'Z'; ++c) of[c] = kKeywordStart | kKeywordChar;
    for (int c = 'a'; c <= 'z'; ++c) of[c] = kKeywordStart | kKeywordChar;
    of[static_cast<unsigned char>('_')] = kKeywordStart | kKeywordChar;
    for (int c = '0'; c <= '9'; ++c) of[c] = kKeywordChar;
    for (const char c : {',', '[', ']', '(', ')', '"'})
      of[static_cast<unsigned char>(c)] = kDelimiter;
  }
};
constexpr ByteClasses kClasses;

bool is(char c, ByteClass byteClass) {
  return (kClasses.of[static_cast<unsigned char>(c)] & byteClass) != 0;
}

bool isSpace(char c) { return is(c, kSpace); }

bool isKeywordStart(char c) { return is(c, kKeywordStart); }

bool isKeywordChar(char c) { return is(c, kKeywordChar); }

bool isDelimiter(char c) { return is(c, kDelimiter); }

// Why a read failed, and where.
struct ParseError {
  std::string reason;
  TextPlace place;
};

// One pass over the text. Every byte is looked at a bounded number of times, so the read is
// linear in the text; places are asked for in the order of the text, and the end of each
// line is found once: the first line's at the start, each next one's when a place past the
// line before is first asked for. A failure is noted where it is met, and every step returns
// at once while one is noted: the first failure is the read's.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  WktReading read() {
    WktReading reading;
    formChanges_ = &reading.formChanges;
    unquoted_ = &reading.unquoted;
    childNodes_ = &reading.nodes;
    // About a node for every eight bytes of a system's text, within the limit of nodes.
    reading.nodes.reserve(std::min(text_.size() / 8 + 1, static_cast<std::size_t>(kMaxWktNodes)));
    pending_.reserve(kPendingRoom);
    if (text_.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
      formChanges_->push_back({here(), "dropped the byte-order mark"});
      pos_ += kByteOrderMark.size();
    }
    // White space before the first element and after the last is no layout of elements.
    skipSpaceQuietly();
    WktNode first = element(1);
    if (failure_) {
      reading.nodes.clear();
      reading.unquoted.clear();
      reading.error = std::move(failure_->reason);
      reading.errorPlace = failure_->place;
    } else {
      reading.roots.push_back(first);
      readLaterRoots(reading);
    }
    // The nodes are all read: every run of children can point at them.
    for (WktNode& node : reading.nodes) WktChildrenMaker::pointAt(node.children, reading.nodes);
    for (WktNode& root : reading.roots) WktChildrenMaker::pointAt(root.children, reading.nodes);
    return reading;
  }

 private:
  // The top-level elements after the first, up to the first that does not read.
  void readLaterRoots(WktReading& reading) {
    TextPlace space = here();
    bool spaced = skipSpaceQuietly();
    while (!atEnd()) {
      if (spaced) noteLayout(space);
      const TextPlace after = here();
      if (!isKeywordStart(peek())) {
        formChanges_->push_back({after, "dropped the text after the last element"});
        return;
      }
      WktNode next = element(1);
      if (failure_) {
        failure_.reset();
        formChanges_->push_back({after, "dropped the text after the last element"});
        return;
      }
      reading.roots.push_back(next);
      space = here();
      spaced = skipSpaceQuietly();
    }
  }

  bool atEnd() const { return pos_ >= text_.size(); }
  char peek() const { return atEnd() ? '\0' : text_[pos_]; }

  // The line and column of where the read stands: columns in bytes, "\n" ending a line.
  // Most places lie on the line of the one before, which costs one comparison.
  TextPlace here() {
    while (lineEnd_ < pos_) {
      ++line_;
      lineStart_ = lineEnd_ + 1;
      lineEnd_ = lineEndFrom(lineStart_);
    }
    return {line_, static_cast<int>(pos_ - lineStart_) + 1};
  }

  // Where the line that goes on at from ends: its "\n", or the text's end.
  std::size_t lineEndFrom(std::size_t from) const {
    if (from >= text_.size()) return text_.size();
    const char* const data = text_.data();
    const void* lineEnd = std::memchr(data + from, '\n', text_.size() - from);
    return lineEnd == nullptr ? text_.size()
                              : static_cast<std::size_t>(static_cast<const char*>(lineEnd) - data);
  }

  // Notes the read's failure, at place or where the read stands. Cold: a failure ends the
  // read, and its paths are kept out of the way of the reading's.
  [[gnu::cold]] void fail(std::string reason, TextPlace place) {
    if (!failure_) failure_ = ParseError{std::move(reason), place};
  }
  [[gnu::cold]] void fail(std::string reason) { fail(std::move(reason), here()); }

  // Counts one more node of the tree; false, with the failure noted, past the limit.
  bool count() {
    if (++nodes_ <= kMaxWktNodes) return true;
    fail("the text holds more than " + std::to_string(kMaxWktNodes) + " elements and values");
    return false;
  }

  // Notes, once, white space between elements at place.
  void noteLayout(TextPlace place) {
    if (layoutNoted_) return;
    formChanges_->push_back(
        {place, "white space between elements not written (ESRI's form is one line)"});
    layoutNoted_ = true;
  }

  // Skips white space; whether there was any.
  bool skipSpaceQuietly() {
    const std::size_t start = pos_;
    while (!atEnd() && isSpace(text_[pos_])) ++pos_;
    return pos_ != start;
  }

  // Skips white space inside an element, where it is layout. Most elements have none: the
  // test of that is all that is inline.
  void skipSpace() {
    if (!atEnd() && isSpace(text_[pos_])) skipLayout();
  }

  // Skips the white space at pos_, noting it as layout.
  void skipLayout() {
    const TextPlace place = here();
    skipSpaceQuietly();
    noteLayout(place);
  }

  // Where the keyword that begins at from ends: from itself when none begins there.
  std::size_t keywordEnd(std::size_t from) const {
    if (from >= text_.size() || !isKeywordStart(text_[from])) return from;
    std::size_t end = from + 1;
    while (end < text_.size() && isKeywordChar(text_[end])) ++end;
    return end;
  }

  // NOLINTNEXTLINE(misc-no-recursion): element and child recurse at most kMaxWktDepth deep
  WktNode element(int depth) { return element(depth, keywordEnd(pos_)); }

  // The element at pos_, whose keyword ends at end (as keywordEnd finds it); an empty node
  // when the read fails in it.
  // NOLINTNEXTLINE(misc-no-recursion): element and child recurse at most kMaxWktDepth deep
  WktNode element(int depth, std::size_t end) {
    if (depth > kMaxWktDepth) {
      fail("elements nest deeper than " + std::to_string(kMaxWktDepth) + " levels");
      return {};
    }
    if (!count()) return {};
    WktNode node;
    node.kind = WktNode::Kind::Element;
    node.place = here();
    if (end == pos_) {
      fail("a keyword is missing");
      return {};
    }
    node.text = std::string_view(text_.data() + pos_, end - pos_);
    pos_ = end;
    if (!atEnd() && isSpace(text_[pos_])) {
      formChanges_->push_back({here(), "white space between " + std::string(node.text) +
                                           " and its bracket not written"});
      skipSpaceQuietly();
    }
    const char open = peek();
    if (open != '[' && open != '(') {
      fail(std::string(node.text) + " has no opening bracket");
      return {};
    }
    if (open == '(' && !parenthesesNoted_) {
      formChanges_->push_back({here(), "( ) written as [ ]"});
      parenthesesNoted_ = true;
    }
    ++pos_;
    skipSpace();
    if (peek() == ']' || peek() == ')') {
      ++pos_;
      return node;
    }
    // The children gather on the shared stack above what the enclosing elements hold there,
    // and move on together into the reading's nodes when the element closes.
    const std::size_t first = pending_.size();
    for (;;) {
      WktNode next = child(depth);
      if (failure_) return {};
      pending_.push_back(next);
      skipSpace();
      const char c = peek();
      if (c == ',') {
        ++pos_;
        skipSpace();
        continue;
      }
      if (c == ']' || c == ')') {
        ++pos_;
        const auto from = pending_.begin() + static_cast<std::ptrdiff_t>(first);
        WktChildrenMaker::setRun(node.children, childNodes_->size(), pending_.size() - first);
        childNodes_->insert(childNodes_->end(), std::make_move_iterator(from),
                            std::make_move_iterator(pending_.end()));
        pending_.erase(from, pending_.end());
        return node;
      }
      fail(atEnd() ? std::string(node.text) + " is not closed"
                   : "a comma or closing bracket is missing in " + std::string(node.text));
      return {};
    }
  }

  // NOLINTNEXTLINE(misc-no-recursion): element and child recurse at most kMaxWktDepth deep
  WktNode child(int depth) {
    const char c = peek();
    if (c == '"') return quoted();
    if (isKeywordStart(c)) {
      // A word followed by a bracket is an element; otherwise it is a bare word (EAST).
      const std::size_t end = keywordEnd(pos_);
      std::size_t next = end;
      while (next < text_.size() && isSpace(text_[next])) ++next;
      if (next < text_.size() && (text_[next] == '[' || text_[next] == '('))
        return element(depth + 1, end);
    }
    return word();
  }

  // A quoted text; a doubled quote inside stands for one quote.
  WktNode quoted() {
    if (!count()) return {};
    WktNode node;
    node.kind = WktNode::Kind::Quoted;
    node.place = here();
    const std::size_t start = ++pos_;
    std::string* copy = nullptr;  // made at the first doubled quote
    for (;;) {
      const std::size_t quote = text_.find('"', pos_);
      if (quote == std::string_view::npos) {
        fail("a quoted name is not closed", node.place);
        return {};
      }
      const bool doubled = quote + 1 < text_.size() && text_[quote + 1] == '"';
      if (!doubled && copy == nullptr) {
        node.text = text_.substr(start, quote - start);
        pos_ = quote + 1;
        return node;
      }
      if (copy == nullptr) copy = &unquoted_->emplace_back();
      copy->append(text_.substr(pos_, quote - pos_));
      if (!doubled) {
        node.text = *copy;
        pos_ = quote + 1;
        return node;
      }
      *copy += '"';
      pos_ = quote + 2;
    }
  }

  WktNode word() {
    if (!count()) return {};
    WktNode node;
    node.kind = WktNode::Kind::Word;
    node.place = here();
    const std::size_t start = pos_;
    while (!atEnd() && !isDelimiter(text_[pos_])) ++pos_;
    if (pos_ == start) {
      fail(atEnd() ? std::string("the text ends inside an element")
                   : std::string("a value is missing before '") + peek() + "'");
      return {};
    }
    node.text = text_.substr(start, pos_ - start);
    return node;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  // The line of the last place asked for: its number, where it begins and where it ends
  // (found from text_, which is set before).
  int line_ = 1;
  std::size_t lineStart_ = 0;
  std::size_t lineEnd_ = lineEndFrom(0);
  std::vector<RewriteChange>* formChanges_ = nullptr;
  std::list<std::string>* unquoted_ = nullptr;
  std::vector<WktNode>* childNodes_ = nullptr;     // the reading's nodes
  std::vector<WktNode> pending_;                   // children of the open elements, innermost last
  static constexpr std::size_t kPendingRoom = 64;  // more than a system's open elements hold
  bool layoutNoted_ = false;
  bool parenthesesNoted_ = false;
  int nodes_ = 0;
  std::optional<ParseError> failure_;  // the first failure met, while the read unwinds
};

}  // namespace

bool looksLikeWkt(std::string_view text) {
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
    text.remove_prefix(kByteOrderMark.size());
  std::size_t i = 0;
  while (i < text.size() && isSpace(text[i])) ++i;
  if (i == text.size() || !isKeywordStart(text[i])) return false;
  while (i < text.size() && isKeywordChar(text[i])) ++i;
  while (i < text.size() && isSpace(text[i])) ++i;
  return i < text.size() && (text[i] == '[' || text[i] == '(');
}

WktReading readWkt(std::string_view text) { return Reader(text).read(); }

}  // namespace prjimport

#include "rewrite/WktTree.h"

#include <cstddef>

namespace prjimport {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool isKeywordStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }

bool isKeywordChar(char c) { return isKeywordStart(c) || (c >= '0' && c <= '9'); }

bool isDelimiter(char c) {
  return isSpace(c) || c == ',' || c == '[' || c == ']' || c == '(' || c == ')' || c == '"';
}

// A failed read: why, and where.
struct ParseError {
  std::string reason;
  TextPlace place;
};

// One pass over the text, keeping the line and column of where it stands. Every byte is
// looked at a bounded number of times, so the read is linear in the text.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  WktReading read() {
    WktReading reading;
    formChanges_ = &reading.formChanges;
    if (text_.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
      formChanges_->push_back({here(), "dropped the byte-order mark"});
      for (std::size_t i = 0; i < kByteOrderMark.size(); ++i) advance();
    }
    try {
      // White space before the first element and after the last is no layout of elements.
      skipSpaceQuietly();
      reading.roots.push_back(element(1));
      TextPlace space = here();
      bool spaced = skipSpaceQuietly();
      while (!atEnd()) {
        if (spaced) noteLayout(space);
        const TextPlace after = here();
        if (!isKeywordStart(peek())) {
          formChanges_->push_back({after, "dropped the text after the last element"});
          break;
        }
        try {
          reading.roots.push_back(element(1));
        } catch (const ParseError&) {
          formChanges_->push_back({after, "dropped the text after the last element"});
          break;
        }
        space = here();
        spaced = skipSpaceQuietly();
      }
    } catch (const ParseError& e) {
      reading.roots.clear();
      reading.error = e.reason;
      reading.errorPlace = e.place;
    }
    return reading;
  }

 private:
  bool atEnd() const { return pos_ >= text_.size(); }
  char peek() const { return atEnd() ? '\0' : text_[pos_]; }
  TextPlace here() const { return {line_, column_}; }

  void advance() {
    if (text_[pos_] == '\n') {
      ++line_;
      column_ = 1;
    } else {
      ++column_;
    }
    ++pos_;
  }

  [[noreturn]] void fail(const std::string& reason) const { throw ParseError{reason, here()}; }

  // Counts one more node of the tree.
  void count() {
    if (++nodes_ > kMaxWktNodes)
      fail("the text holds more than " + std::to_string(kMaxWktNodes) + " elements and values");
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
    if (atEnd() || !isSpace(peek())) return false;
    while (!atEnd() && isSpace(peek())) advance();
    return true;
  }

  // Skips white space inside an element, where it is layout.
  void skipSpace() {
    const TextPlace place = here();
    if (skipSpaceQuietly()) noteLayout(place);
  }

  // NOLINTNEXTLINE(misc-no-recursion): element and child recurse at most kMaxWktDepth deep
  WktNode element(int depth) {
    if (depth > kMaxWktDepth)
      fail("elements nest deeper than " + std::to_string(kMaxWktDepth) + " levels");
    count();
    WktNode node;
    node.kind = WktNode::Kind::Element;
    node.place = here();
    if (!isKeywordStart(peek())) fail("a keyword is missing");
    const std::size_t start = pos_;
    while (!atEnd() && isKeywordChar(peek())) advance();
    node.text = std::string(text_.substr(start, pos_ - start));
    if (!atEnd() && isSpace(peek())) {
      formChanges_->push_back(
          {here(), "white space between " + node.text + " and its bracket not written"});
      while (!atEnd() && isSpace(peek())) advance();
    }
    const char open = peek();
    if (open != '[' && open != '(') fail(node.text + " has no opening bracket");
    if (open == '(' && !parenthesesNoted_) {
      formChanges_->push_back({here(), "( ) written as [ ]"});
      parenthesesNoted_ = true;
    }
    advance();
    skipSpace();
    if (peek() == ']' || peek() == ')') {
      advance();
      return node;
    }
    for (;;) {
      node.children.push_back(child(depth));
      skipSpace();
      const char c = peek();
      if (c == ',') {
        advance();
        skipSpace();
        continue;
      }
      if (c == ']' || c == ')') {
        advance();
        return node;
      }
      if (atEnd()) fail(node.text + " is not closed");
      fail(std::string("a comma or closing bracket is missing in ") + node.text);
    }
  }

  // NOLINTNEXTLINE(misc-no-recursion): element and child recurse at most kMaxWktDepth deep
  WktNode child(int depth) {
    const char c = peek();
    if (c == '"') return quoted();
    if (isKeywordStart(c)) {
      // A word followed by a bracket is an element; otherwise it is a bare word (EAST).
      std::size_t end = pos_;
      while (end < text_.size() && isKeywordChar(text_[end])) ++end;
      std::size_t next = end;
      while (next < text_.size() && isSpace(text_[next])) ++next;
      if (next < text_.size() && (text_[next] == '[' || text_[next] == '('))
        return element(depth + 1);
    }
    return word();
  }

  // A quoted text; a doubled quote inside stands for one quote.
  WktNode quoted() {
    count();
    WktNode node;
    node.kind = WktNode::Kind::Quoted;
    node.place = here();
    advance();
    for (;;) {
      if (atEnd()) throw ParseError{"a quoted name is not closed", node.place};
      const char c = peek();
      advance();
      if (c == '"') {
        if (peek() != '"') return node;
        advance();
      }
      node.text += c;
    }
  }

  WktNode word() {
    count();
    WktNode node;
    node.kind = WktNode::Kind::Word;
    node.place = here();
    const std::size_t start = pos_;
    while (!atEnd() && !isDelimiter(peek())) advance();
    if (pos_ == start) {
      if (atEnd()) fail("the text ends inside an element");
      fail(std::string("a value is missing before '") + peek() + "'");
    }
    node.text = std::string(text_.substr(start, pos_ - start));
    return node;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  int line_ = 1;
  int column_ = 1;
  std::vector<RewriteChange>* formChanges_ = nullptr;
  bool layoutNoted_ = false;
  bool parenthesesNoted_ = false;
  int nodes_ = 0;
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

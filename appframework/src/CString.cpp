#include "appframework/CString.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "prjcommon/AsciiCase.h"

namespace {

constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);

// Bytes are compared as unsigned after lowering, so those above 127 sort after ASCII. If one text
// is the start of the other, the shorter is less: "ab" against "ABC" gives -1.
int compareNoCase(std::string_view a, std::string_view b) noexcept {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const auto ca = static_cast<unsigned char>(prjcommon::asciiLower(a[i]));
    const auto cb = static_cast<unsigned char>(prjcommon::asciiLower(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

std::size_t clampedLength(const char* text) noexcept { return text ? std::strlen(text) : 0; }

// The longest text a CString holds: its indexes and counts are signed 32-bit.
constexpr std::size_t kLongest = static_cast<std::size_t>(std::numeric_limits<int>::max());

void checkLength(std::size_t n) {
  if (n > kLongest) throw std::length_error("text longer than 2147483647 characters");
}

}  // namespace

// Earlier answers of Find(needle, 0) for a few short needles. The memo is dropped on every
// change other than removing characters from the front, so an answer stays true: a found
// index stays valid while it has not been consumed, and "not found from index k on" stays
// true while the text only loses its front.
struct CString::FindMemo {
  struct Entry {
    // Two bytes are enough because find brings only needles of one or two characters here. They
    // are not zero-terminated, so needleLength must be used with them.
    char needle[2] = {0, 0};
    std::size_t needleLength = 0;  // 0 marks an unused entry
    bool answered = false;         // foundAt holds an answer
    std::size_t foundAt = 0;       // storage index of the occurrence, or kNotFound
  };
  Entry entries[6];
  std::size_t nextVictim = 0;

  // An unused entry has length 0 and cannot match, since find answers an empty needle before it
  // asks the memo.
  Entry* lookup(std::string_view needle) noexcept {
    for (Entry& e : entries) {
      if (e.needleLength == needle.size() &&
          std::memcmp(e.needle, needle.data(), e.needleLength) == 0)
        return &e;
    }
    return nullptr;
  }
  // New needles take the entries in turn, so a seventh different needle displaces the first. The
  // needle must be at most two bytes long, or the copy would overrun the entry. An entry with
  // answered false tells find to search and fill it in.
  Entry& slotFor(std::string_view needle) noexcept {
    if (Entry* e = lookup(needle)) return *e;
    Entry& e = entries[nextVictim];
    nextVictim = (nextVictim + 1) % (sizeof entries / sizeof entries[0]);
    std::memcpy(e.needle, needle.data(), needle.size());
    e.needleLength = needle.size();
    e.answered = false;
    return e;
  }
};

CString::CString(const char* text) : CString() { initialise(text, clampedLength(text)); }

CString::CString(const CString& other) : CString() {
  initialise(other.data() + other.begin_, other.length());
}

CString& CString::operator=(const CString& other) {
  if (this != &other) assign(other.data() + other.begin_, other.length());
  return *this;
}

CString& CString::operator=(const char* text) {
  assign(text, clampedLength(text));
  return *this;
}

// Frees the block and its memo and marks the storage as inline, but leaves begin_ and end_ alone.
// Whoever goes on using the string must set them, as assign and moveToHeap do.
void CString::release() noexcept {
  if (!onHeap()) return;
  delete[] heap_.data;
  delete heap_.memo;
  capacity_ = kInlineCapacity;
}

char CString::GetAt(int index) const noexcept {
  if (index < 0 || static_cast<std::size_t>(index) >= length()) return '\0';
  return data()[begin_ + static_cast<std::size_t>(index)];
}

int CString::Find(const char* needle, int start) const {
  return find(std::string_view(needle ? needle : ""), start);
}

// A negative start counts as 0 and a start beyond the end finds nothing. An empty needle is found
// at start itself, even when that equals the length.
int CString::find(std::string_view needle, int start) const {
  if (start < 0) start = 0;
  const auto from = static_cast<std::size_t>(start);
  if (from > length()) return -1;
  if (needle.empty()) return start;
  const std::string_view text = View();
  // heap_.memo is used below without asking onHeap(), so kMemoMinLength must stay larger than any
  // text the inline storage can hold.
  if (from != 0 || needle.size() > 2 || length() < kMemoMinLength) {
    const std::size_t at = text.find(needle, from);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
  }

  if (heap_.memo == nullptr) heap_.memo = new FindMemo;
  FindMemo::Entry& entry = heap_.memo->slotFor(needle);
  if (entry.answered) {
    if (entry.foundAt == kNotFound) return -1;
    // foundAt counts from the start of the storage, so it survives front removal: an occurrence at
    // 25 is index 15 while begin_ is 10, and index 10 once begin_ is 15. If begin_ has passed it,
    // the search runs again.
    if (entry.foundAt >= begin_) return static_cast<int>(entry.foundAt - begin_);
  }
  const std::size_t at = text.find(needle);
  entry.answered = true;
  entry.foundAt = at == std::string_view::npos ? kNotFound : begin_ + at;
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// Works in 64 bits so that index plus count cannot overflow. The count is cut to the text: with
// length 10, index 7 and count 100, three characters go. An index at or past the end removes
// nothing.
int CString::deleteInside(int index, int count) {
  const std::int64_t len = static_cast<std::int64_t>(length());
  std::int64_t i = std::max(index, 0);
  std::int64_t n = std::max(count, 0);
  if (i + n > len) n = len - i;
  if (n <= 0) return GetLength();
  // Removing from the front copies nothing and must not call textChanged, since the memo's answers
  // stay usable.
  if (i == 0) {
    begin_ += static_cast<uint32_t>(n);
    return GetLength();
  }
  char* at = data() + begin_ + i;
  // The extra byte carries the terminating zero along.
  std::memmove(at, at + n, static_cast<std::size_t>(len - i - n) + 1);
  end_ -= static_cast<uint32_t>(n);
  textChanged();
  return GetLength();
}

CString CString::Left(int count) const {
  if (count <= 0) return CString();
  const std::size_t n = std::min(static_cast<std::size_t>(count), length());
  CString result;
  result.assign(GetString(), n);
  return result;
}

void CString::trimLeftOfSet(std::string_view members) noexcept {
  const char* text = data();
  while (begin_ < end_ && members.find(text[begin_]) != std::string_view::npos) ++begin_;
}

int CString::Replace(char oldChar, char newChar) {
  int replaced = 0;
  char* text = data();
  for (std::size_t i = begin_; i < end_; ++i) {
    if (text[i] == oldChar) {
      text[i] = newChar;
      ++replaced;
    }
  }
  if (replaced > 0) textChanged();
  return replaced;
}

// Closes the gaps in place: kept never gets ahead of i, so no character is overwritten before it
// is read. Removing '_' from "a_b_c" leaves "abc" and returns 2.
int CString::Remove(char ch) {
  char* text = data();
  uint32_t kept = begin_;
  for (uint32_t i = begin_; i < end_; ++i) {
    if (text[i] != ch) text[kept++] = text[i];
  }
  const auto removed = static_cast<int>(end_ - kept);
  end_ = kept;
  text[end_] = '\0';
  if (removed > 0) textChanged();
  return removed;
}

int CString::CompareNoCase(const char* other) const noexcept {
  return compareNoCase(View(), std::string_view(other ? other : ""));
}

int CString::CompareNoCase(const CString& other) const noexcept {
  return compareNoCase(View(), other.View());
}

// Keeps the storage, so a string refilled again and again, as by ReadString, can reuse its block.
void CString::Empty() noexcept {
  begin_ = end_ = 0;
  data()[0] = '\0';
  textChanged();
}

CString& CString::Append(const char* text, int length) {
  if (text != nullptr && length > 0) append(text, static_cast<std::size_t>(length));
  return *this;
}

CString& CString::operator+=(const CString& tail) {
  append(tail.GetString(), tail.length());
  return *this;
}

CString& CString::operator+=(const char* tail) {
  append(tail, clampedLength(tail));
  return *this;
}

CString& CString::operator+=(char tail) {
  append(&tail, 1);
  return *this;
}

CString operator+(const CString& head, const CString& tail) {
  CString result(head);
  result += tail;
  return result;
}

CString operator+(const char* head, const CString& tail) {
  CString result(head);
  result += tail;
  return result;
}

CString operator+(const CString& head, const char* tail) {
  CString result(head);
  result += tail;
  return result;
}

bool operator==(const CString& a, const CString& b) noexcept { return a.View() == b.View(); }

bool operator==(const CString& a, const char* b) noexcept {
  return a.View() == std::string_view(b ? b : "");
}

// Neither frees earlier storage nor sets begin_, so it is fit only for an object that has just
// been constructed.
void CString::initialiseOnHeap(const char* text, std::size_t n) {
  checkLength(n);
  heap_ = Heap{new char[n + 1], nullptr};
  capacity_ = static_cast<uint32_t>(n + 1);
  std::memcpy(heap_.data, text, n);
  end_ = static_cast<uint32_t>(n);
  heap_.data[n] = '\0';
}

void CString::assign(const char* text, std::size_t n) {
  checkLength(n);
  // A long text that fits the heap storage held already is copied into it (text may point
  // into it, so it moves as memmove moves), which lets a text reused for one long text
  // after another allocate only for the longest.
  if (n + 1 > kInlineCapacity && onHeap() && n + 1 <= capacity_) {
    std::memmove(heap_.data, text, n);
    begin_ = 0;
    end_ = static_cast<uint32_t>(n);
    heap_.data[n] = '\0';
    textChanged();
    return;
  }
  // Otherwise the new storage is built before the old one is released: text may point
  // into it.
  if (n + 1 <= kInlineCapacity) {
    char copy[kInlineCapacity];
    if (n > 0) std::memcpy(copy, text, n);
    release();
    if (n > 0) std::memcpy(inline_, copy, n);
  } else {
    char* storage = new char[n + 1];
    std::memcpy(storage, text, n);
    release();
    heap_ = Heap{storage, nullptr};
    capacity_ = static_cast<uint32_t>(n + 1);
  }
  begin_ = 0;
  end_ = static_cast<uint32_t>(n);
  data()[n] = '\0';
}

void CString::moveToHeap(std::size_t capacity, const char* tail, std::size_t tailLength) {
  // Heap storage is always larger than the inline one, which tells the two apart.
  const std::size_t n = length();
  // The requested capacity is only a minimum: the result also has room for the present text, the
  // tail and the zero, so a small request never cuts the text.
  capacity =
      std::max({capacity, n + tailLength + 1, static_cast<std::size_t>(kInlineCapacity) + 1});
  char* storage = new char[capacity];
  std::memcpy(storage, GetString(), n);
  // tail may point into the old storage, which is kept until it is copied.
  if (tailLength > 0) std::memcpy(storage + n, tail, tailLength);
  storage[n + tailLength] = '\0';
  release();
  heap_ = Heap{storage, nullptr};
  capacity_ = static_cast<uint32_t>(capacity);
  begin_ = 0;
  end_ = static_cast<uint32_t>(n + tailLength);
}

void CString::reallocate(std::size_t capacity) {
  // The text moves to the front of new storage; positions remembered by Find no longer hold,
  // and the memo goes with the old storage.
  moveToHeap(capacity, nullptr, 0);
}

// The length is that of the whole text, not of what will be added. Storage before begin_ counts as
// occupied: with capacity 64 and begin_ 10, asking for 60 needs 71 and moves the text.
void CString::Preallocate(int length) {
  if (length > 0 && begin_ + static_cast<std::size_t>(length) + 1 > capacity_)
    reallocate(static_cast<std::size_t>(length) + 1);
}

// Returns on n of 0 before touching text, which lets += accept a null pointer.
void CString::append(const char* text, std::size_t n) {
  if (n == 0) return;
  // Lengths are signed 32-bit counts; a longer text cannot be indexed.
  if (n > kLongest - length()) throw std::length_error("text longer than 2147483647 characters");
  // The test uses end_, as space freed at the front is not reused in place. With capacity 100 and
  // end_ 95, adding 10 needs 106, so a block of 200 is made and the text moves to its front.
  if (end_ + n + 1 > capacity_) {
    // Grow geometrically so that appending line after line costs linear time.
    const std::size_t needed = length() + n + 1;
    moveToHeap(std::min(std::max(needed, 2 * static_cast<std::size_t>(capacity_)), kLongest + 1),
               text, n);
    return;
  }
  // text may be this string's own, as in s += s, and is still intact here because the storage has
  // not moved.
  std::memmove(data() + end_, text, n);
  end_ += static_cast<uint32_t>(n);
  data()[end_] = '\0';
  textChanged();
}

// Must follow any edit in place other than front removal, or Find could return a stale index. The
// next suitable Find makes a new memo.
void CString::textChanged() noexcept {
  if (onHeap() && heap_.memo != nullptr) {
    delete heap_.memo;
    heap_.memo = nullptr;
  }
}

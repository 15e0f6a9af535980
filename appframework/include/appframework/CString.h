// Narrow text of 8-bit characters, the string class shared by the host and its plug-ins.
//
// Indexes and counts are signed 32-bit character counts. The text may hold NUL bytes;
// GetString() still ends with a NUL after the last character, so C functions see the text
// up to its first NUL. Removing characters from the front never copies the rest, and a
// repeated Find for the same short needle on a text that is only consumed from the front
// reuses its earlier answer, so a reader that consumes a large text from its front pays
// time linear in its size. Short texts live inside the object without a heap allocation.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

class CString {
 public:
  CString() noexcept;
  CString(const char* text);  // implicit: texts convert as in C
  CString(const char* text, int length);
  explicit CString(std::string_view text);  // the view's characters, NUL bytes included
  CString(const CString& other);
  CString(CString&& other) noexcept;
  CString& operator=(const CString& other);
  CString& operator=(CString&& other) noexcept;
  CString& operator=(const char* text);
  ~CString();

  // Number of characters.
  int GetLength() const noexcept { return static_cast<int>(length()); }
  // True when the text has no characters.
  bool IsEmpty() const noexcept { return end_ == begin_; }
  // The characters followed by a NUL; valid until the text next changes.
  const char* GetString() const noexcept { return data() + begin_; }
  // Same as GetString(), as the framework's texts convert to C texts.
  operator const char*() const noexcept { return GetString(); }
  // The characters as a view; valid until the text next changes.
  std::string_view View() const noexcept { return {data() + begin_, length()}; }
  // Character at index, or NUL for an index outside the text.
  char GetAt(int index) const noexcept;

  // Index of the first occurrence of needle at or after start, else -1. An empty needle
  // is found at start.
  int Find(const char* needle, int start = 0) const;
  // Index of the first occurrence of ch at or after start, else -1.
  int Find(char ch, int start = 0) const;

  // Removes count characters from index: a negative index counts as 0 and a negative
  // count as 0, and count is cut to what stands after index. Returns the new length.
  int Delete(int index, int count = 1);
  // New text of the first count characters: empty for a negative count, the whole text
  // for a count at or above the length.
  CString Left(int count) const;
  // Removes the leading characters that belong to set.
  CString& TrimLeft(const char* set);
  // Replaces every occurrence of oldChar by newChar; returns how many were replaced.
  int Replace(char oldChar, char newChar);
  // Removes every occurrence of ch in one pass; returns how many were removed.
  int Remove(char ch);
  // 0 when equal ignoring ASCII case; otherwise negative or positive as in strcmp.
  int CompareNoCase(const char* other) const noexcept;
  int CompareNoCase(const CString& other) const noexcept;
  // Makes the text empty.
  void Empty() noexcept;

  // Makes room for a text of length characters, so that appending up to there copies
  // nothing more; the text itself stays as it is.
  void Preallocate(int length);
  // Appends length characters of text (any bytes).
  CString& Append(const char* text, int length);
  CString& operator+=(const CString& tail);
  CString& operator+=(const char* tail);
  CString& operator+=(char tail);

  friend CString operator+(const CString& head, const CString& tail);
  friend CString operator+(const char* head, const CString& tail);
  friend CString operator+(const CString& head, const char* tail);
  friend bool operator==(const CString& a, const CString& b) noexcept;
  friend bool operator==(const CString& a, const char* b) noexcept;
  friend bool operator!=(const CString& a, const CString& b) noexcept { return !(a == b); }
  friend bool operator!=(const CString& a, const char* b) noexcept { return !(a == b); }

 private:
  struct FindMemo;
  // Storage of a text that outgrows inline_, with the Find answers a long text remembers.
  struct Heap {
    char* data;              // owned, capacity_ bytes
    mutable FindMemo* memo;  // owned, or null while no answer is remembered
  };
  static constexpr uint32_t kInlineCapacity = 48;  // characters plus the final NUL
  // Texts at least this long remember their Find answers; shorter ones search afresh. A text
  // this long is always on the heap.
  static constexpr std::size_t kMemoMinLength = 1024;

  int find(std::string_view needle, int start) const;
  // TrimLeft for a set of other than one character.
  void trimLeftOfSet(std::string_view members) noexcept;
  int deleteInside(int index, int count);  // Delete for any index and count
  // Sets the text of a text just made empty, which holds no storage yet.
  void initialise(const char* text, std::size_t n);
  void initialiseOnHeap(const char* text, std::size_t n);  // initialise for a long text
  void assign(const char* text, std::size_t n);
  void append(const char* text, std::size_t n);
  void reallocate(std::size_t capacity);
  // Puts the text at the front of new heap storage of at least capacity bytes. The old
  // storage is released only after the text is copied.
  void moveToHeap(std::size_t capacity, const char* tail, std::size_t tailLength);
  // Frees the heap storage and memo, if any; the text is then inline and must be set.
  void release() noexcept;
  // Takes other's text and storage, leaving other empty; this holds no storage of its own.
  void take(CString& other) noexcept;
  bool onHeap() const noexcept { return capacity_ != kInlineCapacity; }
  char* data() noexcept { return onHeap() ? heap_.data : inline_; }
  const char* data() const noexcept { return onHeap() ? heap_.data : inline_; }
  std::size_t length() const noexcept { return end_ - begin_; }
  void textChanged() noexcept;

  union {
    char inline_[kInlineCapacity];  // the text while it fits
    Heap heap_;                     // the text's storage once it does not
  };
  // Bytes of the storage in use: kInlineCapacity exactly while the text is inline, since
  // heap storage is always larger. Lengths are at most 2147483647, so 32 bits hold them.
  uint32_t capacity_ = kInlineCapacity;
  uint32_t begin_ = 0;  // index of the first character in the storage
  uint32_t end_ = 0;    // index of the final NUL in the storage
};

// Find of one character and Delete from the front are the steps a reader consuming a text
// takes most; they are defined here so that they cost no call.

inline int CString::Find(char ch, int start) const {
  // A long text searched from its front has remembered answers; any other search is one
  // pass of memchr from start.
  if (start <= 0 && length() >= kMemoMinLength) return find(std::string_view(&ch, 1), 0);
  const auto from = static_cast<std::size_t>(start < 0 ? 0 : start);
  if (from > length()) return -1;
  const char* text = GetString();
  const void* at = std::memchr(text + from, ch, length() - from);
  return at == nullptr ? -1 : static_cast<int>(static_cast<const char*>(at) - text);
}

inline int CString::Delete(int index, int count) {
  if (index > 0 || count < 0) return deleteInside(index, count);
  // From the front: only the start index moves.
  begin_ += static_cast<uint32_t>(std::min(static_cast<std::size_t>(count), length()));
  return GetLength();
}

inline CString& CString::TrimLeft(const char* set) {
  // One character, a space most often, is the set readers trim; it is compared directly.
  if (set != nullptr && set[0] != '\0' && set[1] == '\0') {
    const char* text = data();
    while (begin_ < end_ && text[begin_] == set[0]) ++begin_;
  } else {
    trimLeftOfSet(set != nullptr ? set : "");
  }
  return *this;
}

// Making, moving and dropping a short text are the steps a table of named records takes for
// each of its names; they too are defined here.

inline CString::CString() noexcept { inline_[0] = '\0'; }

inline CString::CString(const char* text, int length) : CString() {
  if (text != nullptr && length > 0) initialise(text, static_cast<std::size_t>(length));
}

inline CString::CString(std::string_view text) : CString() { initialise(text.data(), text.size()); }

inline CString::CString(CString&& other) noexcept { take(other); }

inline CString& CString::operator=(CString&& other) noexcept {
  if (this == &other) return *this;
  if (onHeap()) release();
  take(other);
  return *this;
}

inline CString::~CString() {
  if (onHeap()) release();
}

inline void CString::initialise(const char* text, std::size_t n) {
  if (n + 1 > kInlineCapacity) return initialiseOnHeap(text, n);
  // A new text has no storage of its own yet that text could point into.
  if (n > 0) std::memcpy(inline_, text, n);
  end_ = static_cast<uint32_t>(n);
  inline_[n] = '\0';
}

inline void CString::take(CString& other) noexcept {
  if (other.onHeap()) {
    // The storage moves whole, and the positions Find remembered move with it.
    heap_ = other.heap_;
    capacity_ = other.capacity_;
  } else {
    // A short text is copied with its whole inline storage, a fixed small size; a text kept
    // there is never long enough to have remembered Find answers.
    std::memcpy(inline_, other.inline_, kInlineCapacity);
  }
  begin_ = other.begin_;
  end_ = other.end_;
  other.capacity_ = kInlineCapacity;
  other.begin_ = other.end_ = 0;
  other.inline_[0] = '\0';
}

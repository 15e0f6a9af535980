// What an element nested in another can change of the element that holds it, and where
// such an element stands in the text of a GEOGCS that the converter passes over whole.
#pragma once

#include <string>
#include <string_view>

namespace prjcursor {

// What a nested element is to the element that holds it.
enum class NestedKind {
  Harmless,  // an AUTHORITY, a TOWGS84 and the like: passing it loses nothing the host holds
  Axis,      // an AXIS: an order or direction of the coordinates, which the host cannot hold
  Unit,      // a UNIT, or a unit element of another name (LENGTHUNIT, ANGLEUNIT …)
};

// The kind of a nested element by its keyword (white space around it ignored, case too).
NestedKind nestedKindOf(std::string_view keyword);

// Whether an element of keyword holds a value that a UNIT nested in it would give the unit
// of: PARAMETER, PRIMEM, UNIT and SPHEROID.
bool holdsValue(std::string_view keyword);

// Whether a nested element of kind changes what an element of holder's keyword means:
// an AXIS always, a UNIT in an element that holds a value.
bool changesMeaning(NestedKind kind, std::string_view holder);

// Index in text of the start of the keyword whose "[" stands at open: just after the ",",
// "[", "]" or quote before it, white space after that passed.
int keywordStartBefore(const char* text, int open);

// An element nested in a GEOGCS that changes what the GEOGCS means: its kind, the index of
// its keyword and that of the "[" of the element holding it. kind is Harmless when there
// is none.
struct GeographicNested {
  NestedKind kind = NestedKind::Harmless;
  int keyword = -1;     // index of the nested element's keyword in the text
  int holderOpen = -1;  // index of the "[" of the element that holds it
};

// The first element of the GEOGCS whose text starts inside its name (text is followed by a
// NUL, as a cursor's is) that changes what the GEOGCS means, as changesMeaning judges it,
// at any depth up to the GEOGCS's own "]". Brackets in quoted names open and close
// nothing; the text is read once.
GeographicNested firstMeaningfulNested(std::string_view text);

// Why a nested element of kind, written with keyword, cannot be passed in the element of
// holder's keyword (as "PRIMEM") named name (none when empty).
std::string nestedElementReason(NestedKind kind, std::string_view keyword, std::string_view holder,
                                std::string_view name);

}  // namespace prjcursor

#pragma once

// Reading and writing numbers as field text.
//
// Every text here uses "." as its decimal point and no group separators,
// whatever the user's locale: a field shows the same text on every desktop.

#include <string>
#include <string_view>

namespace gradomat {

// True when the whole text is one finite decimal number: an optional sign,
// digits with at most one ".", and an optional exponent (E or e, an optional
// sign, digits). Nothing else is accepted: no blanks, no group separators, no
// hexadecimal, no "inf" or "nan". A text whose value lies beyond the range of
// a double (1E999) is not a number either.
bool IsNumericText(std::string_view text);

// The double nearest to the number the text shows. Takes exactly the texts
// that IsNumericText accepts (every text NumberToText writes is among them);
// anything else gives 0.
double TextToNumber(std::string_view text);

// x rounded to 15 significant digits and written in general form: plain
// decimals for magnitudes from 0.0001 up to, not including, 1E+15, the
// exponent form (1.5E+20, 1.5E-07) outside that. Zero, negative zero
// included, is written "0". A value that is not finite, or that rounds to
// 15 digits beyond the largest double, has no text: the result is empty.
// Every text it does write is one that IsNumericText accepts.
std::string NumberToText(double x);

// The number at the start of the text; the rest is ignored. No number at the
// start gives 0. A number too large for a double gives an infinity of its
// sign, so that an overflow is never read as a harmless value.
double LeadingNumber(std::string_view text);

// The greatest whole number not above x.
double FloorNumber(double x);

// NumberToText(FloorNumber(TextToNumber(text))).
std::string FloorText(std::string_view text);

} // namespace gradomat

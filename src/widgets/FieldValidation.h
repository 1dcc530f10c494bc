#pragma once

#include <QtGlobal>

#include <cstdint>
#include <optional>

class QLineEdit;

// Reading and checking dialog fields on OK. A failure shows the message on
// the field's dialog (window-modal), gives the field the focus with its text
// selected and returns no value or false; the caller then keeps the dialog open.

// An unsigned decimal number; empty or unreadable text shows "正の整数を入力してください。".
// Values beyond 32 bits read as the largest one, so that the range check reports them.
std::optional<uint32_t> readUnsignedField(QLineEdit* field);
// A signed decimal number from -32768 to 32767; anything else, empty text
// included, shows "整数を入力してください。".
std::optional<int16_t> readInt16Field(QLineEdit* field);
// value within min..max, or "%1 から %2 迄の整数を入力してください。" with the limits.
bool checkFieldRange(QLineEdit* field, qint64 value, qint64 min, qint64 max);

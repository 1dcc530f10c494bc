#pragma once

#include "program/ToolPath.h"

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

// The pieces of the commands' JSON Lines output. Doubles are written in their
// shortest round-trip form; non-finite values as the strings "inf", "-inf"
// and "nan".
void appendDouble(std::string& out, double v);
// [x,y,z]
void appendPoint(std::string& out, const Point3& p);
// ,"key": (the comma before every key but an object's first)
void appendKey(std::string& out, const char* key);
// A JSON string, quoted and escaped.
void appendString(std::string& out, std::string_view text);

// {"line", "column", "kind": "error"|"note", "message"}, the line 1-based and
// the message in English.
void appendDiagnostic(std::string& out, const Diagnostic& d);

// A key and its number; no number is written as null.
using JsonField = std::pair<const char*, std::optional<double>>;
// ,"key":value for each field.
void appendFields(std::string& out, std::initializer_list<JsonField> fields);
// {"key":value,...}
void appendObject(std::string& out, std::initializer_list<JsonField> fields);

// [item,...], each item written by appendItem(out, item).
template <typename Items, typename AppendItem>
void appendArray(std::string& out, const Items& items, AppendItem appendItem) {
    out += '[';
    for (size_t i = 0; i < items.size(); ++i) {
        if (i)
            out += ',';
        appendItem(out, items[i]);
    }
    out += ']';
}

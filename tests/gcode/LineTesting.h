#pragma once

#include "gcode/ExpressionReader.h"
#include "gcode/LineError.h"
#include "program/DiagnosticTexts.h"

#include <QByteArray>
#include <QTest>

#include <cstring>
#include <memory>
#include <string>
#include <string_view>

// A copy of the bytes in a buffer of exactly their size: a read past the end
// shows under AddressSanitizer, where a QByteArray's terminating NUL would hide it.
class ExactBytes {
public:
    explicit ExactBytes(const QByteArray& bytes)
        : m_size(size_t(bytes.size())), m_data(new char[m_size]) {
        std::memcpy(m_data.get(), bytes.constData(), m_size);
    }
    std::string_view view() const { return {m_data.get(), m_size}; }

private:
    size_t m_size;
    std::unique_ptr<char[]> m_data;
};

// One value read from the start of a text, as the reader of a line does.
struct ValueReading {
    bool ok = false;
    double value = 0;
    size_t end = 0; // where reading stopped
    LineError error;
};

inline ValueReading readText(const ParameterStore& store, const QByteArray& text) {
    const ExactBytes bytes(text);
    ValueReading reading;
    reading.ok =
        ExpressionReader(store).readValue(bytes.view(), reading.end, reading.value, reading.error);
    return reading;
}

// The error's text as dovrelin-cli gives it.
inline std::string englishText(const LineError& error) {
    return diagnosticText(error.message, TextLanguage::English);
}

// Whether error stands at column and its message holds the given words.
inline void compareError(const LineError& error, int column, const QString& message) {
    QCOMPARE(error.column, column);
    const std::string text = englishText(error);
    QVERIFY2(QString::fromStdString(text).contains(message), text.c_str());
}

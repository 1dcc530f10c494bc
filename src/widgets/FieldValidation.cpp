#include "widgets/FieldValidation.h"

#include "res/ResourceIds.h"
#include "res/StringTable.h"
#include "widgets/MessageBox.h"

#include <QLineEdit>

#include <limits>

namespace {

void refuse(QLineEdit* field, const QString& text) {
    showMessageText(field->window(), text);
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
}

} // namespace

std::optional<uint32_t> readUnsignedField(QLineEdit* field) {
    const QString text = field->text().trimmed();
    bool digits = !text.isEmpty();
    uint64_t value = 0;
    for (QChar c : text) {
        if (c < '0' || c > '9') {
            digits = false;
            break;
        }
        value = std::min<uint64_t>(value * 10 + static_cast<uint64_t>(c.unicode() - '0'),
                                   std::numeric_limits<uint32_t>::max());
    }
    if (!digits) {
        refuse(field, loadString(Res::kStrPositiveInteger));
        return std::nullopt;
    }
    return static_cast<uint32_t>(value);
}

std::optional<int16_t> readInt16Field(QLineEdit* field) {
    const QString text = field->text().trimmed();
    const bool negative = text.startsWith('-');
    const QStringView digits = QStringView(text).mid(negative || text.startsWith('+') ? 1 : 0);
    int64_t value = 0;
    bool ok = !digits.isEmpty();
    for (QChar c : digits) {
        ok = ok && c >= '0' && c <= '9';
        value = std::min<int64_t>(value * 10 + (c.unicode() - '0'), 1 << 20);
    }
    value = negative ? -value : value;
    if (!ok || value < std::numeric_limits<int16_t>::min() ||
        value > std::numeric_limits<int16_t>::max()) {
        refuse(field, loadString(Res::kStrInteger));
        return std::nullopt;
    }
    return static_cast<int16_t>(value);
}

bool checkFieldRange(QLineEdit* field, qint64 value, qint64 min, qint64 max) {
    if (value >= min && value <= max)
        return true;
    refuse(field, loadString(Res::kStrIntegerRange).arg(min).arg(max));
    return false;
}

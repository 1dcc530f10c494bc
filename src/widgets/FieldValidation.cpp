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

bool checkFieldRange(QLineEdit* field, qint64 value, qint64 min, qint64 max) {
    if (value >= min && value <= max)
        return true;
    refuse(field, loadString(Res::kStrIntegerRange).arg(min).arg(max));
    return false;
}

// CONTRACT STUB: replaced by the serial work.
#include "serial/SerialSend.h"

void OnFileSerialSend(CTarvikDoc&, const QString&, int&, std::array<QByteArray, 4>&, QSettings&,
                      QWidget*)
{
}

#pragma once

#include <QDateTime>
#include <QIdentityProxyModel>
#include <QString>
#include <QStringList>

// The Open dialog's file list as a Japanese user reads it: sizes in whole
// KB ("12 KB"), dates as "2027/01/01 15:30", and the program files of the
// dialog's own filters named by their reader ("NCﾃﾞｰﾀ", "Gｺｰﾄﾞ") rather than
// by the system's guesses from their extension; folders by the MIME
// database's name in the program's language, which Qt's own translation
// lacks. Sits on the dialog's file system model.
class ProgramFileColumns : public QIdentityProxyModel {
    Q_OBJECT
public:
    // The file system model's columns.
    static constexpr int kNameColumn = 0;
    static constexpr int kSizeColumn = 1;
    static constexpr int kTypeColumn = 2;
    static constexpr int kDateColumn = 3;

    // The extensions of standard G-code files, as the G-code filter lists them.
    static const QStringList& gcodeSuffixes();

    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    static QString sizeText(qint64 bytes);
    static QString dateText(const QDateTime& time);
    // The Type column's text of a file or folder, or empty where the system
    // knows better.
    static QString typeText(const QString& path);
};

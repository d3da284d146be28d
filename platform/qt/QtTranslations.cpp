// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool QtTranslations::load(QTranslator &translator, const QLocale &locale)
{
    // qtbase_sk.qm and the like; the locale's UI languages (LANGUAGE's list first) are tried in
    // order, each from its most specific name down.
    return translator.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

void QtTranslations::installForUser()
{
    // The translator stays as the application's child, loaded or not, to mark it done.
    static const QString Name = QStringLiteral("QtTranslationsForUser");
    QCoreApplication *application = QCoreApplication::instance();
    if (!application || application->findChild<QTranslator *>(Name, Qt::FindDirectChildrenOnly))
        return;
    auto *translator = new QTranslator(application);
    translator->setObjectName(Name);
    if (load(*translator, QLocale()))
        QCoreApplication::installTranslator(translator);
}

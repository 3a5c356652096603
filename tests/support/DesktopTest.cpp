#include "support/DesktopTest.h"

#include <QCoreApplication>
#include <QDir>

#include <iostream>

namespace tolva::test {

void DesktopTest::TearDown() {
    if (m_desktop && HasFailure() && !m_desktop->screen().geometry().isEmpty()) {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        const QDir folder{QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../failures")};
        const QString name = QString{"%1.%2.png"}.arg(test->test_suite_name(), test->name()).replace('/', '-');
        if (folder.mkpath(".") && m_desktop->screenshot().save(folder.filePath(name)))
            std::cerr << "The screen at the end: " << folder.filePath(name).toStdString() << '\n';
    }
    m_launched.clear();
}

} // namespace tolva::test

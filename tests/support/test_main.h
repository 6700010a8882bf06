#pragma once

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QtTest>

namespace tavik_test {

// Gives a test process a private working directory and runtime directory of its own:
// the program writes "param.ini" and its logs into the working directory, and a test
// must never leave them in the checkout or see another test's files.
class TestEnvironment
{
public:
    TestEnvironment();
    ~TestEnvironment();
    QString path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
};

} // namespace tavik_test

#define TAVIK_TEST_MAIN_WITH_APP(AppClass, TestObject)       \
    int main(int argc, char** argv)                          \
    {                                                        \
        tavik_test::TestEnvironment tavikTestEnvironment;    \
        AppClass app(argc, argv);                            \
        app.setAttribute(Qt::AA_Use96Dpi, true);             \
        TestObject tc;                                       \
        QTEST_SET_MAIN_SOURCE_PATH                           \
        return QTest::qExec(&tc, argc, argv);                \
    }

// For tests that need no GUI: QCoreApplication.
#define TAVIK_TEST_MAIN_CORE(TestObject) TAVIK_TEST_MAIN_WITH_APP(QCoreApplication, TestObject)

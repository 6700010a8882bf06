#pragma once

#include "test_main.h"

#include <QApplication>

// For tests with widgets, QML or charts (Qt Charts QML needs a QApplication).
#define TAVIK_TEST_MAIN_WIDGETS(TestObject) TAVIK_TEST_MAIN_WITH_APP(QApplication, TestObject)

#pragma once

#include <QByteArray>

#include <cstdint>

// Number fields of the recording files. The output is byte for byte what QByteArray::number
// gives for the same value (C locale), which is what the files have always held; the fixed
// formats are done here without a heap allocation because a gateway row has 240 of them.
namespace csv_format {

// QByteArray::number(double(value), 'f', decimals) for decimals 1 to 3: ties round away from
// zero, a negative value that rounds to zero keeps its sign ("-0.000"), -0.0 gives "0.000".
void appendFixed(QByteArray& out, float value, int decimals);

// QByteArray::number(double(value), 'g', 6): at most 6 significant digits, trailing zeros
// dropped, exponent form ("1.23457e+06") for large and small magnitudes.
void appendSignificant6(QByteArray& out, float value);

void appendUnsigned(QByteArray& out, uint64_t value);
void appendSigned(QByteArray& out, int64_t value);

} // namespace csv_format

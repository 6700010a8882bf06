#include "csv_format.h"

#include <cmath>

namespace csv_format {

namespace {

// Room for the digits of any uint64_t, a sign, a point and three decimals.
constexpr int kDigitBufferSize = 32;

char* writeDigitsBackwards(char* end, uint64_t value)
{
    do {
        *--end = char('0' + value % 10);
        value /= 10;
    } while (value != 0);
    return end;
}

} // namespace

void appendFixed(QByteArray& out, float value, int decimals)
{
    static constexpr double kScale[] = {1.0, 10.0, 100.0, 1000.0};
    Q_ASSERT(decimals >= 1 && decimals <= 3);

    const double widened = value;
    // Exact: a float's 24-bit significand times a factor of at most 10 significant bits fits a
    // double, so the rounding below sees the true value and decides ties as QByteArray does.
    const double scaled = std::fabs(widened) * kScale[decimals];
    // Beyond 2^52 adding 0.5 is no longer exact; NaN and infinities fail the test too. Such
    // values never come from a working sensor, so they take the slow path.
    if (!(scaled < 0x1p52)) {
        out += QByteArray::number(widened, 'f', decimals);
        return;
    }
    uint64_t units = static_cast<uint64_t>(std::floor(scaled + 0.5));

    char buffer[kDigitBufferSize];
    char* const end = buffer + sizeof buffer;
    char* p = end;
    for (int i = 0; i < decimals; ++i) {
        *--p = char('0' + units % 10);
        units /= 10;
    }
    *--p = '.';
    p = writeDigitsBackwards(p, units);
    if (widened < 0)
        *--p = '-';
    out.append(p, end - p);
}

void appendSignificant6(QByteArray& out, float value)
{
    // Only two fields of a single-node row use it; the choice between fixed and exponent form
    // is left to Qt so that it stays exactly as QByteArray::number decides it.
    out += QByteArray::number(double(value), 'g', 6);
}

void appendUnsigned(QByteArray& out, uint64_t value)
{
    char buffer[kDigitBufferSize];
    char* const end = buffer + sizeof buffer;
    const char* p = writeDigitsBackwards(end, value);
    out.append(p, end - p);
}

void appendSigned(QByteArray& out, int64_t value)
{
    if (value >= 0) {
        appendUnsigned(out, uint64_t(value));
        return;
    }
    out.append('-');
    // Negating in unsigned arithmetic also covers INT64_MIN.
    appendUnsigned(out, 0 - uint64_t(value));
}

} // namespace csv_format

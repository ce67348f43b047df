/*
 * Reads one Firebird message buffer as a data set. reset() records each column's type, scale,
 * length and offsets from the metadata and sizes a zeroed buffer, which the caller fills by a
 * fetch or an execute. The typed accessors then decode the bytes at those offsets. Calculated
 * booleans follow the database columns in the index space, so the accessors first check whether an
 * index is past m_columns.size(). Integer columns go through scaledInteger() and then
 * scaledValue() or decimalText(), so a NUMERIC with scale -2 stored as 1234 reads 12.34.
 * Conversions between kinds are lenient: text parses to numbers, and integers and text read as
 * booleans.
 */
#include "FbRow.h"

#include "FbApi.h"
#include "FbTypes.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

using namespace Firebird;

namespace {

// A NUMERIC or DECIMAL column holds an integer and its scale (value =
// integer * 10^scale). Dividing by the exact power of ten gives the double
// nearest to the decimal value (333 / 10 is 33.3); multiplying by 10^scale
// would multiply by an inexact 0.1 and read 33.300000000000004.
double scaledValue(qint64 integer, int scale)
{
    // Every power of ten up to 10^22 is exact in a double; Firebird's scales
    // go to -18.
    double power = 1.0;
    // Builds 10^|scale| by repeated multiplication. Scale 0 gives 1, so the integer comes back
    // unchanged.
    for (int i = 0; i < std::abs(scale); ++i)
        power *= 10.0;
    // Negative scales divide and positive ones multiply: 1234 at scale -2 gives 1234 / 100 =
    // 12.34.
    return scale < 0 ? double(integer) / power : double(integer) * power;
}

// The decimal text of integer * 10^scale, digit by digit: "-0.05" for -5 at
// scale -2.
QString decimalText(qint64 integer, int scale)
{
    // A non-negative scale only appends zeros: 12 at scale 2 becomes "1200".
    if (scale >= 0)
        return QString::number(integer) + QString(scale, u'0');
    const bool negative = integer < 0;
    // Through the unsigned magnitude: the lowest qint64 has no positive.
    const quint64 magnitude = negative ? 0 - quint64(integer) : quint64(integer);
    // Padding to -scale + 1 digits keeps at least one digit before the point. For 5 at scale -2
    // this gives "005", and the point inserted at 3 + (-2) = 1 gives "0.05".
    QString digits = QString::number(magnitude).rightJustified(-scale + 1, u'0');
    digits.insert(digits.size() + scale, u'.');
    return negative ? u'-' + digits : digits;
}

} // namespace

FbRow::~FbRow()
{
    if (m_metadata)
        m_metadata->release();
}

// The old metadata is released, and the columns and buffer are cleared, before anything else. A
// null metadata therefore leaves a row with no database columns. Calculated columns are kept.
void FbRow::reset(IMessageMetadata *metadata)
{
    if (m_metadata)
        m_metadata->release();
    m_metadata = metadata;
    m_columns.clear();
    m_buffer.clear();
    if (!metadata)
        return;
    metadata->addRef();
    fb::guarded([&] {
        fb::Status status;
        const unsigned count = metadata->getCount(&status);
        m_columns.reserve(count);
        for (unsigned i = 0; i < count; ++i) {
            Column c;
            c.name = QString::fromUtf8(metadata->getAlias(&status, i));
            // Clears the low bit, which marks a nullable type, so the switches below compare
            // against the plain SQL_* codes.
            c.type = metadata->getType(&status, i) & ~1u;
            c.scale = metadata->getScale(&status, i);
            c.length = metadata->getLength(&status, i);
            c.offset = metadata->getOffset(&status, i);
            c.nullOffset = metadata->getNullOffset(&status, i);
            m_columns.push_back(std::move(c));
        }
        // The buffer is zero-filled, so until it is filled every null indicator reads 0 (not NULL)
        // and every value reads as zero.
        m_buffer = QByteArray(int(metadata->getMessageLength(&status)), '\0');
    });
}

void FbRow::addCalculatedBoolean(const QString &name, bool value)
{
    m_calculated.push_back({name, value});
}

QString FbRow::columnName(int column) const
{
    // Indices past the database columns name calculated columns, and at() throws std::out_of_range
    // for an index past both.
    if (column < int(m_columns.size()))
        return m_columns[std::size_t(column)].name;
    return m_calculated.at(std::size_t(column) - m_columns.size()).name;
}

int FbRow::fieldIndex(QStringView name) const
{
    // Database columns are searched before calculated ones, so a calculated column whose name
    // matches a database column's is shadowed.
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        if (sameFieldName(name, m_columns[i].name))
            return int(i);
    }
    for (std::size_t i = 0; i < m_calculated.size(); ++i) {
        if (sameFieldName(name, m_calculated[i].name))
            return int(m_columns.size() + i);
    }
    throw missingField(name);
}

const FbRow::Column &FbRow::column(int index) const
{
    if (index < 0 || index >= int(m_columns.size()))
        throw DataSetError(QStringLiteral("Coluna %1 inexistente").arg(index));
    return m_columns[std::size_t(index)];
}

bool FbRow::isNull(int index) const
{
    // Calculated columns have fixed values and are never NULL. Any other index past the end
    // reaches column() and throws.
    if (index >= int(m_columns.size()) && index < columnCount())
        return false;
    const Column &c = column(index);
    short indicator;
    // memcpy reads the 16-bit indicator without assuming the offset is aligned, and any non-zero
    // value means NULL.
    std::memcpy(&indicator, m_buffer.constData() + c.nullOffset, sizeof indicator);
    return indicator != 0;
}

QByteArrayView FbRow::valueBytes(int index) const
{
    if (isNull(index))
        return {};
    const Column &c = column(index);
    // A VARCHAR starts with its 16-bit used length. The view is capped at the declared length, so
    // it stays within the field's bytes.
    if (c.type == SQL_VARYING) {
        quint16 length;
        std::memcpy(&length, data(c), sizeof length);
        return QByteArrayView(data(c) + sizeof length, qMin<qsizetype>(length, c.length));
    }
    return QByteArrayView(data(c), c.length);
}

// Returns the stored integer of the three integer types, widened to 64 bits. Any other type gives
// 0, so callers use this only after checking the type.
qint64 FbRow::scaledInteger(const Column &c) const
{
    qint64 value = 0;
    switch (c.type) {
    case SQL_SHORT: {
        qint16 v;
        std::memcpy(&v, data(c), sizeof v);
        value = v;
        break;
    }
    case SQL_LONG: {
        qint32 v;
        std::memcpy(&v, data(c), sizeof v);
        value = v;
        break;
    }
    case SQL_INT64: {
        qint64 v;
        std::memcpy(&v, data(c), sizeof v);
        value = v;
        break;
    }
    default:
        break;
    }
    return value;
}

qint32 FbRow::integerAt(int index) const
{
    if (isNull(index))
        return 0;
    if (index >= int(m_columns.size()))
        return booleanAt(index) ? 1 : 0;
    const Column &c = column(index);
    switch (c.type) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        if (c.scale == 0)
            return qint32(scaledInteger(c));
        // A scaled integer is read through its decimal value and rounded half away from zero: 125
        // at scale -1 is 12.5 and becomes 13.
        return qint32(std::llround(floatAt(index)));
    case SQL_FLOAT:
    case SQL_DOUBLE:
        return qint32(std::llround(floatAt(index)));
    case SQL_BOOLEAN:
        return booleanAt(index) ? 1 : 0;
    default: {
        bool ok = false;
        // Other types, such as text, are parsed after trimming, and an unparsable value throws
        // instead of reading as 0.
        const qint32 value = textAt(index).trimmed().toInt(&ok);
        if (!ok)
            throw DataSetError(QStringLiteral("'%1' não é um valor inteiro válido").arg(textAt(index)));
        return value;
    }
    }
}

double FbRow::floatAt(int index) const
{
    if (isNull(index))
        return 0.0;
    if (index >= int(m_columns.size()))
        return booleanAt(index) ? 1.0 : 0.0;
    const Column &c = column(index);
    switch (c.type) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        return scaledValue(scaledInteger(c), c.scale);
    case SQL_FLOAT: {
        float v;
        std::memcpy(&v, data(c), sizeof v);
        return double(v);
    }
    case SQL_DOUBLE: {
        double v;
        std::memcpy(&v, data(c), sizeof v);
        return v;
    }
    default: {
        bool ok = false;
        const double value = textAt(index).trimmed().toDouble(&ok);
        if (!ok)
            throw DataSetError(QStringLiteral("'%1' não é um número válido").arg(textAt(index)));
        return value;
    }
    }
}

QString FbRow::textAt(int index) const
{
    if (isNull(index))
        return QString();
    // Calculated booleans read as "True" or "False", the same as the SQL_BOOLEAN case below.
    if (index >= int(m_columns.size()))
        return booleanAt(index) ? QStringLiteral("True") : QStringLiteral("False");
    const Column &c = column(index);
    switch (c.type) {
    case SQL_VARYING: {
        quint16 length;
        std::memcpy(&length, data(c), sizeof length);
        return QString::fromUtf8(data(c) + sizeof length, length);
    }
    case SQL_TEXT: {
        // Fixed-length text comes padded with blanks up to its byte length.
        const char *begin = data(c);
        qsizetype length = c.length;
        // Only trailing blanks are removed; leading blanks stay part of the text.
        while (length > 0 && begin[length - 1] == ' ')
            --length;
        return QString::fromUtf8(begin, length);
    }
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        // Scaled integers are printed exactly, without going through a double: -5 at scale -2
        // reads "-0.05".
        return decimalText(scaledInteger(c), c.scale);
    case SQL_FLOAT:
    case SQL_DOUBLE:
        // QString::number uses the 'g' format with 6 significant digits, so 1234567.0 reads
        // "1.23457e+06".
        return QString::number(floatAt(index));
    case SQL_TYPE_DATE:
        return dateTimeAt(index).date().toString(QStringLiteral("dd/MM/yyyy"));
    case SQL_TIMESTAMP:
        return dateTimeAt(index).toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    case SQL_TYPE_TIME:
        return dateTimeAt(index).toDateTime().time().toString(QStringLiteral("hh:mm:ss"));
    case SQL_BOOLEAN:
        return booleanAt(index) ? QStringLiteral("True") : QStringLiteral("False");
    default:
        throw DataSetError(QStringLiteral("Tipo de coluna não suportado: %1").arg(c.name));
    }
}

DateTime FbRow::dateTimeAt(int index) const
{
    if (isNull(index))
        return DateTime();
    const Column &c = column(index);
    switch (c.type) {
    case SQL_TYPE_DATE: {
        ISC_DATE v;
        std::memcpy(&v, data(c), sizeof v);
        return fbtypes::fromIscDate(v);
    }
    case SQL_TIMESTAMP: {
        ISC_TIMESTAMP v;
        std::memcpy(&v, data(c), sizeof v);
        return fbtypes::fromIscTimestamp(v);
    }
    case SQL_TYPE_TIME: {
        ISC_TIME v;
        std::memcpy(&v, data(c), sizeof v);
        // ISC_TIME counts ten-thousandths of a second since midnight. Dividing by the 864,000,000
        // units of a day gives a fraction of a day, for example 0.5 for 432,000,000 (noon).
        return DateTime(double(v) / (24.0 * 3600.0 * 10000.0));
    }
    default:
        throw DataSetError(QStringLiteral("A coluna %1 não é uma data").arg(c.name));
    }
}

bool FbRow::booleanAt(int index) const
{
    // Calculated values are returned before the null check, since they have no indicator in the
    // buffer.
    if (index >= int(m_columns.size()) && index < columnCount())
        return m_calculated[std::size_t(index) - m_columns.size()].value;
    if (isNull(index))
        return false;
    const Column &c = column(index);
    switch (c.type) {
    case SQL_BOOLEAN:
        // The BOOLEAN value is one byte, and any non-zero byte is true.
        return *reinterpret_cast<const unsigned char *>(data(c)) != 0;
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        return scaledInteger(c) != 0;
    default: {
        const QString text = textAt(index).trimmed().toUpper();
        // After trimming and upper-casing, only S, T, TRUE or 1 count as true. Anything else,
        // including an empty text, is false.
        return text == u"S" || text == u"T" || text == u"TRUE" || text == u"1";
    }
    }
}

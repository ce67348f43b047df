/*
 * Runs SQL with named parameters against a Firebird connection. setSql() rewrites each :NAME as a
 * positional "?" and records the names in order. The bind functions store typed values by
 * upper-cased name. execute() and open() then prepare the statement when needed, build an input
 * message from the stored values, and run it in the connection's open transaction or in a
 * transaction of their own. open() hands the cursor and any own transaction to an FbResultSet,
 * which reads rows through the FbRow it inherits and ends that transaction in close(). Failures
 * pass through fail(), which attaches the SQL and the bound values to the FbError.
 */
#include "FbStatement.h"

#include "FbApi.h"
#include "FbConnection.h"
#include "FbTransaction.h"
#include "FbTypes.h"

#include <cstring>
#include <utility>

using namespace Firebird;

namespace {

bool isIdentifierStart(QChar c)
{
    // Only ASCII letters and the underscore start a name, so text such as ":1" is copied
    // unchanged.
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
}

bool isIdentifierPart(QChar c)
{
    return isIdentifierStart(c) || (c >= u'0' && c <= u'9') || c == u'$';
}

// Replaces each :NAME outside literals, quoted names and comments by "?" and
// collects the names in order of position.
QString toPositional(const QString &sql, QStringList &names)
{
    QString out;
    out.reserve(sql.size());
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"') {
            qsizetype j = i + 1;
            while (j < n) {
                if (sql[j] == c) {
                    // A doubled quote inside a literal or quoted name is an escaped quote and does
                    // not end it, so 'it''s' stays one literal.
                    if (j + 1 < n && sql[j + 1] == c) { // doubled quote
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // An unterminated quote runs to the end of the text, and qMin keeps the copied span
            // inside the string.
            out += QStringView(sql).mid(i, qMin(j, n - 1) - i + 1);
            i = j;
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            // A line comment is copied up to and including its newline, or to the end of the text
            // if there is none.
            qsizetype j = sql.indexOf(u'\n', i);
            if (j < 0)
                j = n - 1;
            out += QStringView(sql).mid(i, j - i + 1);
            i = j;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            qsizetype j = sql.indexOf(QStringLiteral("*/"), i + 2);
            j = j < 0 ? n - 1 : j + 1;
            out += QStringView(sql).mid(i, j - i + 1);
            i = j;
        } else if (c == u':' && i + 1 < n && isIdentifierStart(sql[i + 1])) {
            qsizetype j = i + 1;
            while (j < n && isIdentifierPart(sql[j]))
                ++j;
            // Names are upper-cased as slot() does, so :id and :ID are the same parameter. A name
            // used twice is recorded twice, once per position.
            names << sql.mid(i + 1, j - i - 1).toUpper();
            out += u'?';
            // i stops on the last character of the name because the loop's ++i then moves past it.
            i = j - 1;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

FbStatement::FbStatement(FbConnection &connection, const QString &sql) : m_connection(connection)
{
    setSql(sql);
}

// Only the input metadata and the prepared statement are released here. m_output holds its own
// reference to the output metadata.
FbStatement::~FbStatement()
{
    if (m_inputMetadata)
        m_inputMetadata->release();
    if (m_statement)
        m_statement->release();
}

void FbStatement::setSql(const QString &sql)
{
    // The prepared handle belongs to the old text, so it is released and the next run prepares
    // again.
    if (m_statement) {
        m_statement->release();
        m_statement = nullptr;
    }
    m_sql = sql;
    m_parameterNames.clear();
    m_positionalSql = toPositional(sql, m_parameterNames).toUtf8();
    // Bindings are dropped with the old text, since their names may not appear in the new one.
    m_values.clear();
}

FbStatement::Value &FbStatement::slot(QStringView name)
{
    const QString key = name.toString().toUpper();
    // Binding a name the SQL does not contain throws when binding, not when the statement runs.
    if (!m_parameterNames.contains(key))
        throw FbError(QStringLiteral("Parâmetro '%1' não encontrado").arg(name), 0, {});
    // operator[] creates the entry on the first bind, and one entry serves every position that
    // uses the name.
    return m_values[key];
}

void FbStatement::bindInteger(QStringView name, qint32 value)
{
    Value &v = slot(name);
    // Resetting to a fresh Value drops whatever an earlier bind of another kind left behind.
    v = Value();
    v.kind = Value::Integer;
    v.integer = value;
}

void FbStatement::bindText(QStringView name, const QString &value)
{
    Value &v = slot(name);
    QByteArray utf8 = value.toUtf8();
    if (utf8.size() > MaxTextBytes) {
        // Refused before it reaches the message: its length travels in 16
        // bits, and a longer text would arrive cut (or, on a server, shift
        // the parameters after it) while the statement reports success.
        fail(FbError(QStringLiteral("Texto longo demais em %1: %2 bytes, o máximo é %3 bytes.")
                         .arg(name.toString().toUpper())
                         .arg(utf8.size())
                         .arg(MaxTextBytes)));
    }
    // The slot is reset only after the length check, so a refused text leaves the earlier binding
    // in place.
    v = Value();
    v.kind = Value::Text;
    v.text = value;
    v.utf8 = std::move(utf8);
}

void FbStatement::bindFloat(QStringView name, double value)
{
    Value &v = slot(name);
    v = Value();
    v.kind = Value::Float;
    v.number = value;
}

void FbStatement::bindDate(QStringView name, DateTime value)
{
    Value &v = slot(name);
    v = Value();
    v.kind = Value::Date;
    v.dateTime = value;
}

void FbStatement::bindTimestamp(QStringView name, DateTime value)
{
    Value &v = slot(name);
    v = Value();
    v.kind = Value::Timestamp;
    v.dateTime = value;
}

void FbStatement::bindNull(QStringView name)
{
    slot(name) = Value();
}

void FbStatement::bindKey(QStringView name, qint32 value)
{
    // A zero key is bound as NULL; any other value is bound as an integer.
    if (value == 0)
        bindNull(name);
    else
        bindInteger(name, value);
}

void FbStatement::clearBindings()
{
    m_values.clear();
}

QStringList FbStatement::describeBindings() const
{
    QStringList lines;
    QStringList seen;
    // Names are listed in order of first use, and a repeated name appears once. A name never bound
    // shows as NULL, which is also how buildInput sends it.
    for (const QString &name : m_parameterNames) {
        if (seen.contains(name))
            continue;
        seen << name;
        const auto it = m_values.constFind(name);
        QString shown = QStringLiteral("NULL");
        if (it != m_values.constEnd()) {
            const Value &v = *it;
            switch (v.kind) {
            case Value::Null:
                break;
            case Value::Integer:
                shown = QString::number(v.integer);
                break;
            case Value::Text:
                shown = u'\'' + v.text + u'\'';
                break;
            case Value::Float:
                // 17 significant digits show the double in full: 0.1 appears as
                // 0.10000000000000001.
                shown = QString::number(v.number, 'g', 17);
                break;
            case Value::Date:
                shown = v.dateTime.date().toString(QStringLiteral("dd.MM.yyyy"));
                break;
            case Value::Timestamp:
                shown = v.dateTime.toDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
                break;
            }
        }
        lines << name + QStringLiteral(" = ") + shown;
    }
    return lines;
}

void FbStatement::fail(const FbError &error) const
{
    // The error is copied, given the SQL and the binding lines, and always thrown. Callers depend
    // on this call never returning.
    FbError withContext = error;
    withContext.setStatement(m_sql, describeBindings());
    throw withContext;
}

void FbStatement::prepare(ITransaction *transaction)
{
    // The statement is prepared again only when there is no handle, or when the connection's
    // generation has changed since the last prepare.
    if (m_statement && m_preparedGeneration == m_connection.generation())
        return;
    if (m_statement) {
        m_statement->release();
        m_statement = nullptr;
    }
    fb::Status status;
    // The engine receives the positional UTF-8 text. PREPARE_PREFETCH_METADATA asks for the
    // descriptions together with the prepare.
    m_statement = m_connection.attachment()->prepare(&status, transaction, 0, m_positionalSql.constData(),
                                                     SQL_DIALECT_V6, IStatement::PREPARE_PREFETCH_METADATA);
    m_preparedGeneration = m_connection.generation();
    IMessageMetadata *output = m_statement->getOutputMetadata(&status);
    m_output.reset(output);
    // reset() took its own reference, so the reference returned by getOutputMetadata is released
    // here.
    output->release();
}

void FbStatement::buildInput()
{
    if (m_inputMetadata) {
        m_inputMetadata->release();
        m_inputMetadata = nullptr;
    }
    m_inputBuffer.clear();
    const unsigned count = unsigned(m_parameterNames.size());
    // A statement without parameters has no input metadata and an empty buffer, so execute() and
    // open() pass null for both.
    if (count == 0)
        return;

    // Our own input description, one nullable item per position typed after
    // the bound value: the database converts it to the column's type, so a
    // NULL reaches a NOT NULL key and an over-long text is refused, not cut.
    fb::Status status;
    IMetadataBuilder *builder = fb::master()->getMetadataBuilder(&status, count);
    std::vector<const Value *> values(count);
    // One static Null value stands in for names that were never bound, so the pointers kept in
    // values stay valid after the loop.
    static const Value null;
    try {
        for (unsigned i = 0; i < count; ++i) {
            const auto it = m_values.constFind(m_parameterNames[int(i)]);
            const Value &v = it == m_values.constEnd() ? null : *it;
            values[i] = &v;
            switch (v.kind) {
            case Value::Null:
            case Value::Text:
                // The type plus 1 declares the item nullable. A NULL is described as a VARCHAR as
                // well, since only its indicator is read.
                builder->setType(&status, i, SQL_VARYING + 1);
                // The length is the text's size in bytes, but at least 1, so an empty text or a
                // NULL still gets an item with a length.
                builder->setLength(&status, i, unsigned(qMax<qsizetype>(v.utf8.size(), 1)));
                builder->setCharSet(&status, i, 4); // UTF8
                break;
            case Value::Integer:
                builder->setType(&status, i, SQL_LONG + 1);
                builder->setLength(&status, i, sizeof(ISC_LONG));
                builder->setScale(&status, i, 0);
                break;
            case Value::Float:
                builder->setType(&status, i, SQL_DOUBLE + 1);
                builder->setLength(&status, i, sizeof(double));
                break;
            case Value::Date:
                builder->setType(&status, i, SQL_TYPE_DATE + 1);
                builder->setLength(&status, i, sizeof(ISC_DATE));
                break;
            case Value::Timestamp:
                builder->setType(&status, i, SQL_TIMESTAMP + 1);
                builder->setLength(&status, i, sizeof(ISC_TIMESTAMP));
                break;
            }
        }
        m_inputMetadata = builder->getMetadata(&status);
    } catch (...) {
        builder->release();
        throw;
    }
    builder->release();

    // Message length and offsets come from the built metadata, which sets the layout, and the
    // buffer starts out zero-filled.
    m_inputBuffer = QByteArray(int(m_inputMetadata->getMessageLength(&status)), '\0');
    char *buffer = m_inputBuffer.data();
    for (unsigned i = 0; i < count; ++i) {
        const Value &v = *values[i];
        // An indicator of -1 marks NULL and 0 marks a present value. A NULL item leaves its data
        // bytes zero.
        const short indicator = v.kind == Value::Null ? -1 : 0;
        std::memcpy(buffer + m_inputMetadata->getNullOffset(&status, i), &indicator, sizeof indicator);
        char *field = buffer + m_inputMetadata->getOffset(&status, i);
        switch (v.kind) {
        case Value::Null:
            break;
        case Value::Text: {
            // The VARCHAR layout is a 16-bit byte length followed by the bytes themselves.
            const quint16 length = quint16(v.utf8.size());
            std::memcpy(field, &length, sizeof length);
            std::memcpy(field + sizeof length, v.utf8.constData(), std::size_t(length));
            break;
        }
        case Value::Integer: {
            const ISC_LONG value = v.integer;
            std::memcpy(field, &value, sizeof value);
            break;
        }
        case Value::Float:
            std::memcpy(field, &v.number, sizeof v.number);
            break;
        case Value::Date: {
            const ISC_DATE value = fbtypes::toIscDate(v.dateTime);
            std::memcpy(field, &value, sizeof value);
            break;
        }
        case Value::Timestamp: {
            const ISC_TIMESTAMP value = fbtypes::toIscTimestamp(v.dateTime);
            std::memcpy(field, &value, sizeof value);
            break;
        }
        }
    }
}

std::unique_ptr<FbTransaction> FbStatement::transactionOfItsOwn()
{
    // While the connection has an open transaction, the statement joins it and gets no transaction
    // of its own.
    if (m_connection.openTransaction())
        return nullptr;
    return std::unique_ptr<FbTransaction>(new FbTransaction(m_connection, FbTransaction::Own::Statement));
}

// Inside a guard the statement runs in the guard's transaction and leaves
// it open; otherwise in its own, rolled back with the scope when it fails.
void FbStatement::execute()
{
    try {
        fb::Status status;
        const std::unique_ptr<FbTransaction> own = transactionOfItsOwn();
        ITransaction *transaction = own ? own->handle() : m_connection.openTransaction();
        prepare(transaction);
        // The input is rebuilt on every run, so bindings changed since the last run are sent.
        buildInput();
        m_statement->execute(&status, transaction, m_inputMetadata,
                             m_inputBuffer.isEmpty() ? nullptr : m_inputBuffer.data(), m_output.metadata(),
                             m_output.buffer());
        if (own)
            own->commit();
    } catch (const FbException &e) {
        // Firebird exceptions and FbErrors raised along the way, for example by the commit, both
        // reach the caller through fail() with the SQL attached.
        fail(fb::toError(e.getStatus()));
    } catch (const FbError &error) {
        fail(error);
    }
}

std::unique_ptr<FbResultSet> FbStatement::open()
{
    try {
        fb::Status status;
        std::unique_ptr<FbTransaction> own = transactionOfItsOwn();
        ITransaction *transaction = own ? own->handle() : m_connection.openTransaction();
        prepare(transaction);
        buildInput();
        IResultSet *cursor
            = m_statement->openCursor(&status, transaction, m_inputMetadata,
                                      m_inputBuffer.isEmpty() ? nullptr : m_inputBuffer.data(), m_output.metadata(), 0);
        // The result set takes over the cursor and any own transaction, which therefore stays open
        // while the rows are read. reset() then describes its row with the statement's output
        // metadata.
        std::unique_ptr<FbResultSet> rows(new FbResultSet(*this, std::move(own), cursor));
        rows->reset(m_output.metadata());
        return rows;
    } catch (const FbException &e) {
        fail(fb::toError(e.getStatus()));
    } catch (const FbError &error) {
        fail(error);
    }
}

FbResultSet::FbResultSet(FbStatement &statement, std::unique_ptr<FbTransaction> transaction, IResultSet *cursor)
    : m_statement(statement),
      m_transaction(std::move(transaction)),
      m_cursor(cursor),
      m_fetchStatus(std::make_unique<fb::Status>())
{
}

FbResultSet::~FbResultSet()
{
    // Errors are swallowed here, because a destructor must not throw.
    try {
        close();
    } catch (...) {
        // Closing after an error: the transaction is already gone.
    }
}

bool FbResultSet::next()
{
    // After close() there is no cursor, and next() reports no more rows.
    if (!m_cursor)
        return false;
    try {
        // Drops what the previous fetch left in the status before it is reused.
        m_fetchStatus->clear();
        // The row is fetched into the inherited buffer. Any result other than RESULT_OK, including
        // the end of the data, reads as false.
        return m_cursor->fetchNext(&*m_fetchStatus, buffer()) == IStatus::RESULT_OK;
    } catch (const FbException &e) {
        m_statement.fail(fb::toError(e.getStatus()));
    }
}

// Its own transaction ends here (a guard's stays open): committed, or rolled
// back when the cursor does not close.
void FbResultSet::close()
{
    // Both taken over first, so a second close() (the destructor's after a
    // failed one) has nothing left to end. A commit the database refuses is
    // rolled back by the transaction itself, not left open with the
    // connection.
    IResultSet *cursor = std::exchange(m_cursor, nullptr);
    const std::unique_ptr<FbTransaction> transaction = std::move(m_transaction);
    try {
        if (cursor) {
            try {
                fb::Status status;
                cursor->close(&status);
            } catch (const FbException &) {
                // A cursor that can't close is let go all the same.
                cursor->release();
                throw;
            }
        }
        // A null transaction means the statement joined an open one, which is left for its owner
        // to end.
        if (transaction)
            transaction->commit();
    } catch (const FbException &e) {
        m_statement.fail(fb::toError(e.getStatus()));
    } catch (const FbError &error) {
        m_statement.fail(error);
    }
}

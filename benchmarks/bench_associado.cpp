// Speed of the members' side writes that check what they write: settling
// entries (each locked and checked against what the desk listed, all of them
// in one transaction) and storing an entry of 12 instalments (each with the
// member, amounts and dates checked, in one transaction), beside the same
// statements run through the bare access layer, without the checks: the
// floor. Runs on a small database of its own (one member with an account),
// with the embedded engine, as the members' program runs on one desk.
//
//   bench_associado [--repetitions=N] [Google Benchmark flags]
//
// The figures:
//   1  settling 100 open entries: AcdBaixaPag / the procedure 100 times;
//   2  storing 12 instalments: GravaPagamentos / 12 inserts.
// Every figure is the median of several repetitions (wall time); the summary
// at the end sets each pair against its target (the checks cost at most
// 1.2 times the floor).

#include "FbConnection.h"
#include "FbStatement.h"
#include "FbTransaction.h"
#include "Feedback.h"
#include "MemberScope.h"
#include "Session.h"
#include "TAcdBaixaPag.h"
#include "TAcdPagamento.h"
#include "TListaAcdBaixaPag.h"
#include "uDM.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

using namespace Qt::StringLiterals;

namespace {

// Membro and Conta are the keys the fixture gives the member and its account. Baixas is the size
// BM_BaixaCamada expects the settled list to keep, and the block in abertos writes that many rows.
constexpr qint32 Membro = 1;
constexpr qint32 Conta = 1;
constexpr int Baixas = 100;
constexpr int Parcelas = 12;

// The rows are one association, member 1 in it with ACD_A_PCT1 'S', a group of type 'C' owned by
// member 1, and account 1 in that group. main feeds them to isql-fb through stdin after the schema
// and reference scripts.
const char *const fixture = R"(
insert into ASSOCIACAO (ASS_I_COD, ASS_A_CNPJ, ASS_A_NOM, ASS_A_ABL) values (1, '11222333000181', 'ASSOCIAÇÃO', 'S');
insert into ASSOCIADO (ACD_I_COD, ACD_A_NOM, ASS_I_COD, ACD_A_PCT1) values (1, 'MERCADO', 1, 'S');
insert into ASSOCIADO_CONTA_GRP (GRP_I_COD, GRP_A_DSC, GRP_A_TIP, ACD_I_COD) values (1, 'VENDAS', 'C', 1);
insert into ASSOCIADO_CONTA (CON_I_COD, CON_A_DSC, GRP_I_COD) values (1, 'BALCÃO', 1);
)";

// Instead of showing messages, this class collects them; any collected message makes failed() skip
// the figure.
class BenchFeedback : public Feedback
{
public:
    void showMessage(Kind, const QString &text) override { messages << text; }
    QStringList messages;
};

// Both are set in main before any figure runs. bare is a second connection that the floors use,
// along with the setup and cleanup done outside the timing.
BenchFeedback *feedback = nullptr;
FbConnection *bare = nullptr;

// With no message this returns false. Otherwise it skips the figure with the messages joined as "a
// | b" and clears them, so the next figure starts with none.
bool failed(benchmark::State &state)
{
    if (feedback->messages.isEmpty())
        return false;
    state.SkipWithError(feedback->messages.join(u" | "_s).toStdString().c_str());
    feedback->messages.clear();
    return true;
}

// Runs an isql-fb script on the database file, before anything attaches it.
bool isql(const QString &database, const QStringList &arguments, const QByteArray &input = QByteArray())
{
    QProcess process;
    // -bail stops the script at its first error and -ch UTF8 sets the character set; the database
    // path always comes last.
    process.start(u"isql-fb"_s, QStringList{u"-user"_s, u"SYSDBA"_s, u"-q"_s, u"-bail"_s, u"-ch"_s, u"UTF8"_s}
                                    + arguments + QStringList{database});
    process.write(input);
    // Closing stdin lets isql-fb reach the end of the piped script and exit; the wait allows
    // 300000 ms, five minutes.
    process.closeWriteChannel();
    if (!process.waitForFinished(300000) || process.exitCode() != 0) {
        std::fprintf(stderr, "isql-fb: %s\n", process.readAllStandardError().constData());
        return false;
    }
    return true;
}

// 100 open entries of the member, as a desk lists them (key, version,
// amount), written outside the timing.
std::unique_ptr<TListaAcdBaixaPag> abertos()
{
    // One execute block on the bare connection writes the 100 open ('A') entries of 150.25, dated
    // today, in a single statement.
    FbStatement insert(*bare, u"execute block as declare i integer = 0; begin "
                              "while (i < 100) do begin "
                              "insert into ASSOCIADO_PAGAMENTO (CON_I_COD, FPG_I_COD, PAR_I_COD, PAG_A_DSC, PAG_I_PAR, "
                              "PAG_I_TPAR, PAG_D_DIV, PAG_N_DIV, PAG_D_VNC, PAG_N_PAG, PAG_N_DA, PAG_A_STS, ACD_I_COD) "
                              "values (1, 0, 0, 'A BAIXAR', 1, 1, current_date, 150.25, current_date, 0, 0, 'A', 1); "
                              "i = i + 1; end end"_s);
    insert.execute();
    // This reads back every open 'A BAIXAR' row. Because limpa deletes them after each iteration,
    // these are the rows just written.
    FbStatement list(*bare, u"select PAG_I_COD, PAG_I_VER, PAG_N_DIV from ASSOCIADO_PAGAMENTO "
                            "where PAG_A_STS = 'A' and PAG_A_DSC = 'A BAIXAR'"_s);
    auto rows = list.open();
    auto lista = std::make_unique<TListaAcdBaixaPag>();
    while (rows->next()) {
        auto baixa = std::make_unique<TAcdBaixaPag>();
        baixa->setId(rows->integer(u"PAG_I_COD"));
        baixa->setVersao(rows->integer(u"PAG_I_VER"));
        // Owed 150.25, discount 0, paid 100: a partial settlement of each entry.
        baixa->setVlrdiv(rows->number(u"PAG_N_DIV"));
        baixa->setVlrda(0);
        baixa->setVlrpago(100);
        lista->lista().append(std::move(baixa));
    }
    return lista;
}

// Settled entries and their rests go, so every repetition starts alike.
void limpa()
{
    // This removes both kinds of benchmark row: 'A BAIXAR' from the settling figures and
    // 'PARCELADO' from the instalment figures.
    FbStatement clear(*bare, u"delete from ASSOCIADO_PAGAMENTO where PAG_A_DSC in ('A BAIXAR', 'PARCELADO')"_s);
    clear.execute();
}

// Only AcdBaixaPag is timed; building the list and cleaning up are paused. A failure in any
// iteration is collected and skips the whole figure at the end.
void BM_BaixaCamada(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const auto lista = abertos();
        state.ResumeTiming();
        // Besides success, the list must still hold all Baixas entries after the call.
        if (!DM->AcdBaixaPag(*lista) || lista->lista().count() != Baixas)
            feedback->messages << u"the entries were not settled"_s;
        state.PauseTiming();
        limpa();
        state.ResumeTiming();
    }
    failed(state);
}

void BM_BaixaNua(benchmark::State &state)
{
    // The floor prepares the procedure call once and rebinds it for each entry. All 100 calls run
    // in one transaction per iteration, as the checked path does, but without the version lock or
    // the checks.
    FbStatement baixa(*bare, u"execute procedure ACD_BAIXA_PAG (:ID, :VLRDIV, :VLRDA, :VLRPAGO)"_s);
    for (auto _ : state) {
        state.PauseTiming();
        const auto lista = abertos();
        state.ResumeTiming();
        FbTransaction transaction(*bare);
        for (const auto &entry : lista->lista()) {
            baixa.bindInteger(u"ID", entry->id());
            baixa.bindFloat(u"VLRDIV", entry->vlrdiv());
            baixa.bindFloat(u"VLRDA", entry->vlrda());
            baixa.bindFloat(u"VLRPAGO", entry->vlrpago());
            baixa.execute();
        }
        transaction.commit();
        state.PauseTiming();
        limpa();
        state.ResumeTiming();
    }
}

std::vector<std::unique_ptr<TAcdPagamento>> parcelas()
{
    std::vector<std::unique_ptr<TAcdPagamento>> novas;
    const QDate primeiro = QDate::currentDate();
    for (int i = 0; i < Parcelas; ++i) {
        auto parcela = std::make_unique<TAcdPagamento>();
        parcela->setId_conta(Conta);
        parcela->setDescricao(u"PARCELADO"_s);
        parcela->setParc(i + 1);
        parcela->setParc_tot(Parcelas);
        parcela->setDt_div(DateTime::fromDate(primeiro));
        // addMonths(i) makes the first due date today and the twelfth eleven months on.
        parcela->setDt_venc(DateTime::fromDate(primeiro.addMonths(i)));
        parcela->setVlr_parc(i + 1 < Parcelas ? 83.33 : 83.37);
        parcela->setStatus(u"A"_s);
        novas.push_back(std::move(parcela));
    }
    return novas;
}

void BM_ParcelasCamada(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const auto novas = parcelas();
        state.ResumeTiming();
        // This is the checked store of all twelve in one transaction; a false result is collected
        // and skips the figure.
        if (!DM->GravaPagamentos(novas))
            feedback->messages << u"the instalments were not stored"_s;
        state.PauseTiming();
        limpa();
        state.ResumeTiming();
    }
    failed(state);
}

void BM_ParcelasNua(benchmark::State &state)
{
    // "update or insert ... matching (PAG_I_COD)", with the key bound through bindKey as 0, and
    // the stored key read back from the returning clause.
    FbStatement insert(*bare,
                       u"update or insert into ASSOCIADO_PAGAMENTO (PAG_I_COD, FPG_I_COD, CON_I_COD, PAG_A_DSC, "
                       "PAG_I_PAR, PAG_I_TPAR, PAG_D_DIV, PAG_N_DIV, PAG_N_DA, PAG_D_VNC, PAG_D_PAG, PAG_N_PAG, "
                       "PAG_A_STS, PAR_I_COD, ACD_I_COD) values (:PAG_I_COD, :FPG_I_COD, :CON_I_COD, :PAG_A_DSC, "
                       ":PAG_I_PAR, :PAG_I_TPAR, :PAG_D_DIV, :PAG_N_DIV, :PAG_N_DA, :PAG_D_VNC, :PAG_D_PAG, "
                       ":PAG_N_PAG, :PAG_A_STS, :PAR_I_COD, :ACD_I_COD) matching (PAG_I_COD) "
                       "returning PAG_I_COD"_s);
    for (auto _ : state) {
        state.PauseTiming();
        const auto novas = parcelas();
        state.ResumeTiming();
        FbTransaction transaction(*bare);
        for (const auto &p : novas) {
            insert.bindKey(u"PAG_I_COD", 0);
            // Fields that parcelas does not set (payment form, discount, paid amount, partner) go
            // in as the entity holds them.
            insert.bindInteger(u"FPG_I_COD", p->id_fpg());
            insert.bindInteger(u"CON_I_COD", p->id_conta());
            insert.bindText(u"PAG_A_DSC", p->descricao());
            insert.bindInteger(u"PAG_I_PAR", p->parc());
            insert.bindInteger(u"PAG_I_TPAR", p->parc_tot());
            insert.bindDate(u"PAG_D_DIV", p->dt_div());
            insert.bindFloat(u"PAG_N_DIV", p->vlr_parc());
            insert.bindFloat(u"PAG_N_DA", p->vlr_da());
            insert.bindDate(u"PAG_D_VNC", p->dt_venc());
            // The payment date is bound as null because an open instalment is unpaid.
            insert.bindNull(u"PAG_D_PAG");
            insert.bindFloat(u"PAG_N_PAG", p->vlr_pag());
            insert.bindText(u"PAG_A_STS", p->status());
            insert.bindInteger(u"PAR_I_COD", p->id_parceiro());
            // The member key comes from Membro, not from the entity.
            insert.bindInteger(u"ACD_I_COD", Membro);
            insert.execute();
            // The key returned by the statement is written back into the entity, so each
            // instalment ends with its stored id.
            p->setId(insert.output().integerAt(0));
        }
        transaction.commit();
        state.PauseTiming();
        limpa();
        state.ResumeTiming();
    }
}

// Prints what the console reporter prints, keeps the medians and sets each
// figure against its floor at the end.
class SummaryReporter : public benchmark::ConsoleReporter
{
public:
    SummaryReporter() : ConsoleReporter(OO_Tabular) { }

    // Runs are forwarded to the console unchanged. An errored run is dropped, and so is every
    // aggregate except the median. A plain run is kept, so with --repetitions=1 that single run is
    // the figure.
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.error_occurred || (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median"))
                continue;
            // Every figure is registered in milliseconds.
            m_ms[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nSummary (medians, wall time)\n");
        // These names must match those registered in main, or the line is silently left out.
        ratio("settling 100 entries: checked / bare", "1_Baixa100/camada", "1_Baixa100/nua");
        ratio("12 instalments: checked / bare", "2_Parcelas12/camada", "2_Parcelas12/nua");
    }

private:
    // This prints nothing when either figure is missing (filtered out or skipped). For example, 12
    // ms over 10 ms gives 1.20 and "ok", while 1.21 would be "MISSED".
    void ratio(const char *what, const std::string &checked, const std::string &floor)
    {
        if (!m_ms.count(checked) || !m_ms.count(floor))
            return;
        const double r = m_ms.at(checked) / m_ms.at(floor);
        std::printf("  %-42s %8.2f ms / %8.2f ms = %5.2f x  (target <= 1.2 x)  %s\n", what, m_ms.at(checked),
                    m_ms.at(floor), r, r <= 1.2 ? "ok" : "MISSED");
    }

    // Medians in milliseconds, keyed by the registered name.
    std::map<std::string, double> m_ms;
};

} // namespace

int main(int argc, char **argv)
{
    // Initialize takes Google Benchmark's own flags out of argv first. The loop then sees only the
    // rest and rejects anything but --repetitions= with exit code 2.
    benchmark::Initialize(&argc, argv);
    int repetitions = 9;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg.startsWith(u"--repetitions="))
            repetitions = arg.mid(14).toInt();
        else {
            std::fprintf(stderr, "usage: %s [--repetitions=N] [Google Benchmark flags]\n", argv[0]);
            return 2;
        }
    }
    // Qt is given only the program's name, since the remaining arguments are not its own.
    int qtArgc = 1;
    QCoreApplication app(qtArgc, argv);

    // The temporary folder, and the database in it, go when main returns.
    QTemporaryDir folder;
    const QString database = QDir(folder.path()).filePath(u"associado.fdb"_s);
    // Created by isql-fb itself, then loaded with our own scripts.
    const QByteArray create = "create database '" + database.toUtf8() + "' default character set UTF8;\n";
    QProcess creator;
    // A failed create is not checked here; it shows up in the isql calls below, which need the
    // file.
    creator.start(u"isql-fb"_s, {u"-user"_s, u"SYSDBA"_s, u"-q"_s});
    creator.write(create);
    creator.closeWriteChannel();
    creator.waitForFinished(60000);
    const QString source = QStringLiteral(ULMORA_SOURCE_DIR);
    // Schema first, then reference data, then the fixture, each needing the tables before it. The
    // || chain stops at the first script that fails.
    if (!isql(database, {u"-i"_s, source + u"/data/schema.sql"_s})
        || !isql(database, {u"-i"_s, source + u"/data/reference.sql"_s}) || !isql(database, {}, fixture)) {
        std::fprintf(stderr, "the benchmark's database was not built\n");
        return 1;
    }

    BenchFeedback messages;
    feedback = &messages;
    // Every message the data layer shows now lands in messages, where failed() finds it.
    Feedback::install(&messages);
    ConnectionSettings settings;
    settings.database = database;
    // The checked layer and the floor use separate connections to the same file.
    TDM dm(settings);
    DM = &dm;
    FbConnection floor(settings);
    bare = &floor;
    // The member in work, with the package Financeiro, as after its login.
    AssociadoAtual->setId(Membro);
    AssociadoAtual->setPct01(u"S"_s);
    AssociacaoAtual->setId(1);

    // Each repetition is 5 iterations in milliseconds of wall time, with 9 repetitions unless
    // --repetitions says otherwise. Only aggregates are reported, so the summary gets medians.
    const auto figure = [repetitions](benchmark::internal::Benchmark *b) {
        b->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5)->Repetitions(repetitions);
        b->ReportAggregatesOnly(true);
    };
    // Figures run in the order registered, so each floor runs just before its checked figure.
    figure(benchmark::RegisterBenchmark("1_Baixa100/nua", BM_BaixaNua));
    figure(benchmark::RegisterBenchmark("1_Baixa100/camada", BM_BaixaCamada));
    figure(benchmark::RegisterBenchmark("2_Parcelas12/nua", BM_ParcelasNua));
    figure(benchmark::RegisterBenchmark("2_Parcelas12/camada", BM_ParcelasCamada));
    SummaryReporter reporter;
    // The reporter's Finalize prints the summary after the last figure.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The global pointers are cleared before dm and messages go out of scope.
    DM = nullptr;
    Feedback::install(nullptr);
    return 0;
}

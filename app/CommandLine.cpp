/*
 * Turns the program's arguments into one Request and carries it out without any window. parse()
 * walks the arguments once. The first action option (help, backup or copy check) claims the
 * request, and anything else is refused with a Usage request that carries the reason. --completo
 * is only remembered during the walk and checked against the chosen action at the end. run()
 * dispatches to backup() or checkCopy() and maps the outcome to the exit status: 0 done, 1 failed
 * with the reason on stderr, 2 refused with the usage text.
 */
#include "CommandLine.h"

#include "BackupPlace.h"
#include "ConnectionSettings.h"
#include "CopyCheck.h"
#include "FbError.h"
#include "VerifiedBackup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace CommandLine {

namespace {

const auto usage = QStringLiteral(
    "Uso: ulmora [--backup [PASTA] | --backup=PASTA | --verificar-copia ARQUIVO [--completo] | --help]\n");

const auto help = QStringLiteral(
    "Uso: ulmora [opções]\n"
    "\n"
    "Ulmora - Associação: cadastro de associados e usuários. Sem opções, abre as janelas do programa.\n"
    "\n"
    "Opções:\n"
    "  --backup [PASTA], --backup=PASTA\n"
    "      Faz uma cópia de segurança verificada do banco de dados da definição de conexão, sem abrir\n"
    "      janelas, na PASTA informada (senão na pasta escolhida no programa, ou na pasta do banco), grava\n"
    "      ao lado dela o seu manifesto (SHA-256 e conteúdo de cada tabela) e remove as cópias antigas\n"
    "      (ficam as 7 últimas diárias e as 4 últimas semanais).\n"
    "  --verificar-copia ARQUIVO, --verificar-copia=ARQUIVO\n"
    "      Confere a cópia ARQUIVO com o seu manifesto (tamanho e SHA-256).\n"
    "  --completo\n"
    "      Com --verificar-copia: também restaura a cópia num banco de rascunho ao lado dela e compara\n"
    "      as linhas e o conteúdo de cada tabela com os do manifesto.\n"
    "  -h, --help\n"
    "      Mostra esta ajuda e termina.\n"
    "\n"
    "Situação de saída: 0 feito (a cópia está boa); 1 a cópia não foi feita, ou está danificada ou não\n"
    "pode ser verificada (o motivo é escrito); 2 opção desconhecida ou valor faltando.\n");

// Every refusal leaves through here, so any action already set is dropped and run() prints the
// reason with the usage text and ends with 2.
Request refused(const QString &why)
{
    Request request;
    request.action = Request::Action::Usage;
    request.error = why;
    return request;
}

} // namespace

Request parse(const QStringList &arguments)
{
    Request request;
    bool withComplete = false;
    // The request starts as Windows, so only the first action option succeeds: in "--backup
    // --help" the help finds Backup already set and is refused.
    const auto setAction = [&](Request::Action action) {
        if (request.action != Request::Action::Windows)
            return false;
        request.action = action;
        return true;
    };
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        // The '=' split applies only to arguments starting with "--". "--backup=/tmp/copias" has
        // equals 8, giving option "--backup" and value "/tmp/copias"; "-h" or a plain word keeps
        // equals at -1.
        const qsizetype equals = argument.startsWith(QStringLiteral("--")) ? argument.indexOf(u'=') : -1;
        const QString option = equals > 0 ? argument.first(equals) : argument;
        const bool inline_ = equals > 0;
        const QString inlineValue = inline_ ? argument.sliced(equals + 1) : QString();
        // A value in the next argument: anything that is not an option.
        const auto nextValue = [&](QString *value) {
            // An argument starting with '-' is never taken as a value, so "--verificar-copia
            // --completo" reports the missing ARQUIVO; a file named with a leading '-' can only be
            // given in the '=' form.
            if (i + 1 >= arguments.size() || arguments.at(i + 1).startsWith(u'-'))
                return false;
            *value = arguments.at(++i);
            return true;
        };

        // Help and --completo count only without '=': "--help=x" matches none of these branches
        // and ends as an unknown option.
        if (!inline_
            && (option == QStringLiteral("--help") || option == QStringLiteral("-h")
                || option == QStringLiteral("-?"))) {
            if (!setAction(Request::Action::Help))
                return refused(QStringLiteral("uma opção por vez: %1").arg(argument));
        } else if (option == QStringLiteral("--backup")) {
            if (!setAction(Request::Action::Backup))
                return refused(QStringLiteral("uma opção por vez: %1").arg(argument));
            // A bare "--backup", last or before another option, leaves the folder empty so
            // backup() uses the remembered one; an explicit blank value such as "--backup=" is
            // refused instead.
            const bool given = inline_ ? (request.folder = inlineValue, true) : nextValue(&request.folder);
            if (given && request.folder.trimmed().isEmpty())
                return refused(QStringLiteral("a PASTA de --backup está vazia"));
        } else if (option == QStringLiteral("--verificar-copia")) {
            if (!setAction(Request::Action::CheckCopy))
                return refused(QStringLiteral("uma opção por vez: %1").arg(argument));
            const bool given = inline_ ? (request.file = inlineValue, true) : nextValue(&request.file);
            // Unlike the backup folder, the file is required.
            if (!given)
                return refused(QStringLiteral("falta o ARQUIVO de --verificar-copia"));
            if (request.file.trimmed().isEmpty())
                return refused(QStringLiteral("o ARQUIVO de --verificar-copia está vazio"));
        } else if (!inline_ && option == QStringLiteral("--completo")) {
            withComplete = true;
        } else if (argument.startsWith(u'-')) {
            return refused(QStringLiteral("opção desconhecida: %1").arg(argument));
        } else {
            return refused(QStringLiteral("argumento inesperado: %1").arg(argument));
        }
    }
    // Checked after the loop so --completo may stand before or after --verificar-copia; with any
    // other action, or none, it is refused.
    if (withComplete) {
        if (request.action != Request::Action::CheckCopy)
            return refused(QStringLiteral("--completo só vale com --verificar-copia"));
        request.complete = true;
    }
    return request;
}

// argv[0] is the program's name, so argc above 1 means at least one argument, whether or not
// parse() will accept it.
bool runsWithoutWindows(int argc, char ** /*argv*/)
{
    // Any argument at all: a mistyped option must not open a window under
    // cron, where there is no display.
    return argc > 1;
}

namespace {

int backup(const Request &request, const QString &iniFile, QTextStream &out, QTextStream &err)
{
    ConnectionSettings settings;
    try {
        settings = ConnectionSettings::load();
    } catch (const FbError &error) {
        err << error.message() << '\n';
        return 1;
    }
    // An empty folder falls back to BackupPlace::folder with the ini file and loaded settings; a
    // given one, possibly relative, is resolved against the current directory.
    const QString folder
        = request.folder.isEmpty() ? BackupPlace::folder(iniFile, settings) : QDir(request.folder).absolutePath();
    VerifiedBackup copy(settings, folder);
    const VerifiedBackup::Result result = copy.run();
    if (!result.ok) {
        err << result.message << '\n';
        return 1;
    }
    out << QStringLiteral("Cópia de segurança gravada em %1").arg(result.file) << '\n';
    for (const QString &removed : result.removed)
        out << QStringLiteral("Cópia antiga removida: %1").arg(removed) << '\n';
    return 0;
}

int checkCopy(const Request &request, QTextStream &out, QTextStream &err)
{
    // Made absolute first so every message names the full path even for a relative ARQUIVO.
    const QString file = QFileInfo(request.file).absoluteFilePath();
    const CopyCheck check = CopyCheck::run(file, request.complete);
    if (!check.good()) {
        // A copy without a manifest is reported as unverifiable rather than damaged, though both
        // end with 1.
        err << (check.outcome == CopyCheck::Outcome::WithoutManifest
                    ? QStringLiteral("A cópia %1 não pode ser verificada: %2.")
                    : QStringLiteral("A cópia %1 está danificada: %2."))
                   .arg(file, check.reason)
            << '\n';
        return 1;
    }
    // check.manifest is dereferenced only after good(): CopyCheck::run sets Good only after
    // reading a manifest.
    out << (request.complete ? QStringLiteral("A cópia %1 confere com o seu manifesto (SHA-256 %2), e restaurada "
                                              "tem as linhas e o conteúdo de cada tabela que tinha quando foi "
                                              "verificada.")
                             : QStringLiteral("A cópia %1 confere com o seu manifesto (SHA-256 %2)."))
               .arg(file, QString::fromLatin1(check.manifest->sha256))
        << '\n';
    return 0;
}

} // namespace

int run(const QString &iniFile)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    const Request request = parse(QCoreApplication::arguments().mid(1));
    switch (request.action) {
    case Request::Action::Help:
        out << help;
        return 0;
    case Request::Action::Backup:
        return backup(request, iniFile, out, err);
    case Request::Action::CheckCopy:
        return checkCopy(request, out, err);
    // Both fall through to the usage text and exit status 2.
    case Request::Action::Windows: // no arguments: main opens the windows
    case Request::Action::Usage:
        break;
    }
    err << QStringLiteral("ulmora: %1\n").arg(request.error) << usage << QStringLiteral("Veja ulmora --help.\n");
    return 2;
}

} // namespace CommandLine

/*
 * Turns the program's arguments into a CommandLine. QCommandLineParser is set up from the
 * options() table, and parseFailure rewords its failures in Portuguese. Help returns usage() with
 * exit code 0. Every other refusal returns exit code 2 and a pointer to --help. Each option's
 * value is stored by readValue into a Read, in table order. The assembled LaunchRequest is then
 * judged by its own refusal() and returned with no exit code when it passes.
 */
#include "launch/commandline.h"

#include <QCommandLineParser>
#include <QRegularExpression>

namespace brevio {

namespace {

enum class Kind { Trip, Plate, Start, End, Domain, Help };

struct Option {
    Kind kind;
    QStringList names;
    const char *valueName; ///< none for a switch
    const char *description;
};

// Built once as a function-local static. Its order sets the order of the usage lines and of the
// checks in readCommandLine, so the first failing option in table order is the one reported.
const QList<Option> &options()
{
    static const QList<Option> table = {
        {Kind::Trip, {QStringLiteral("viagem")}, "número", "Pesquisa a viagem com este número."},
        {Kind::Plate, {QStringLiteral("placa")}, "placa",
         "Pesquisa o veículo com esta placa (ABC1D23 ou ABC-1D23) entre as datas de --de e --ate."},
        {Kind::Start, {QStringLiteral("de")}, "dd/mm/aaaa", "Data inicial da pesquisa por placa."},
        {Kind::End, {QStringLiteral("ate")}, "dd/mm/aaaa", "Data final da pesquisa por placa."},
        {Kind::Domain, {QStringLiteral("dominio")}, "nome",
         "Troca para este domínio de trabalho (o nome como a lista de domínios o mostra) antes de pesquisar."},
        {Kind::Help, {QStringLiteral("h"), QStringLiteral("help")}, nullptr, "Mostra estas opções."},
    };
    return table;
}

// One-letter names take one dash and others take two: "h" becomes "-h", "viagem" becomes
// "--viagem".
QString dashed(const QString &name) { return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name; }

QString usage(const QString &program)
{
    QStringList lines = {
        QStringLiteral("Uso: %1 [opções]").arg(program),
        QStringLiteral("Abre a janela de consulta; com uma viagem, ou uma placa e suas datas, já faz a pesquisa."),
        QStringLiteral("Com uma janela do mesmo usuário já aberta, a pesquisa vai para ela."),
        QString(),
        QStringLiteral("Opções:"),
    };
    for (const Option &o : options()) {
        QStringList names;
        for (const QString &name : o.names)
            names << dashed(name);
        QString left = names.join(QStringLiteral(", "));
        if (o.valueName)
            left += QStringLiteral(" <%1>").arg(QString::fromUtf8(o.valueName));
        // arg(left, -24) left-aligns the names in 24 characters so the descriptions line up. For
        // example, "--viagem <número>" has 17 characters and gets 7 spaces of padding.
        lines << QStringLiteral("  %1  %2").arg(left, -24).arg(QString::fromUtf8(o.description));
    }
    return lines.join(u'\n') + u'\n';
}

/// QCommandLineParser words its errors in English: its cases, told in Portuguese.
QString parseFailure(const QCommandLineParser &parser, const QStringList &arguments)
{
    // Only the first unknown option is named.
    if (!parser.unknownOptionNames().isEmpty())
        return QStringLiteral("Opção desconhecida: %1.").arg(dashed(parser.unknownOptionNames().first()));
    // The other two: an option that takes a value ends the line without it, or a switch is given one.
    for (const Option &o : options())
        for (const QString &name : o.names) {
            // Both spellings are checked, because single-dash words are parsed as long options.
            const QStringList spellings = {QStringLiteral("--") + name, QStringLiteral("-") + name};
            // A value-taking option that ends the line can only be missing its value: "brevio
            // --de" gives "Falta o valor de --de.".
            if (o.valueName && spellings.contains(arguments.last()))
                return QStringLiteral("Falta o valor de %1.").arg(dashed(name));
            // sliced(1) skips the program name. The text before the first '=' differs from the
            // whole argument only when an '=' was given, so "--help=1" gives "--help não leva
            // valor.".
            for (const QString &argument : arguments.sliced(1)) {
                const QString option = argument.section(u'=', 0, 0);
                if (!o.valueName && option != argument && spellings.contains(option))
                    return QStringLiteral("%1 não leva valor.").arg(dashed(name));
            }
        }
    return parser.errorText();
}

// The request being built and the first failure; a non-empty failure stops readCommandLine.
struct Read {
    LaunchRequest request;
    QString failure;
};

/// Stores the value given for an option in the request; only a date that is no date at all is refused here, since
/// the request cannot hold it. The request's own rules judge the rest, as they judge a request handed over.
void readValue(Kind kind, const QString &value, Read &read)
{
    // Three letters, an optional hyphen, a digit, a letter or digit, and two digits, in either
    // case.
    static const QRegularExpression plate(
        QRegularExpression::anchoredPattern(QStringLiteral("([A-Za-z]{3})-?([0-9][A-Za-z0-9][0-9]{2})")));
    switch (kind) {
    case Kind::Trip:
        // The value is stored even when refused, since the failure stops reading before it is
        // used.
        read.failure = LaunchRequest::tripRefusal(value); // given empty, it would read as no trip at all
        read.request.trip = value;
        break;
    case Kind::Plate: {
        const QRegularExpressionMatch m = plate.match(value);
        // A match drops the hyphen and upper-cases the plate: "abc-1d23" becomes "ABC1D23". Text
        // that does not match is kept as given, so that refusal() rejects it.
        read.request.plate = m.hasMatch() ? (m.captured(1) + m.captured(2)).toUpper() : value;
        break;
    }
    case Kind::Start:
    case Kind::End: {
        // A well-formed but impossible day such as "31/02/2026" gives an invalid date and the
        // failure below.
        const QDate date = QDate::fromString(value, QStringLiteral("dd/MM/yyyy"));
        if (!date.isValid())
            read.failure = QStringLiteral("%1 espera uma data como 01/11/2026, não \"%2\".")
                               .arg(kind == Kind::Start ? QStringLiteral("--de") : QStringLiteral("--ate"), value);
        (kind == Kind::Start ? read.request.start : read.request.end) = date;
        break;
    }
    case Kind::Domain:
        // A single space is not empty but trims to empty, so refusal() answers it with the
        // --dominio message.
        read.request.domain = value.isEmpty() ? QStringLiteral(" ") : value; // given empty: no name, not none
        break;
    case Kind::Help:
        break;
    }
}

} // namespace

CommandLine readCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    // "-viagem" reads as "--viagem", not as the letters v, i, a, g, e and m.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // The description is left empty; usage() prints the descriptions itself.
    for (const Option &o : options())
        parser.addOption(o.valueName ? QCommandLineOption(o.names, QString(), QString::fromUtf8(o.valueName))
                                     : QCommandLineOption(o.names));

    const auto bad = [](const QString &why) {
        return CommandLine{{}, 2, why + QStringLiteral("\nUse --help para ver as opções.\n")};
    };
    if (!parser.parse(arguments))
        return bad(parseFailure(parser, arguments));
    // The last path segment of arguments[0], so "/usr/bin/brevio" gives "brevio"; with no
    // arguments at all, "brevio".
    const QString program = arguments.isEmpty() ? QStringLiteral("brevio") : arguments.first().section(u'/', -1);
    // Checked before positional arguments and values, so "--help extra" still prints the help.
    if (parser.isSet(QStringLiteral("help")))
        return CommandLine{{}, 0, usage(program)};
    if (!parser.positionalArguments().isEmpty())
        return bad(QStringLiteral("Argumento não esperado: \"%1\".").arg(parser.positionalArguments().first()));

    Read read;
    for (const Option &o : options()) {
        const QStringList values = parser.values(o.names.first());
        // An option given twice, such as two --de values, is refused rather than one of them being
        // chosen.
        if (values.size() > 1)
            return bad(QStringLiteral("%1 foi dada mais de uma vez.").arg(dashed(o.names.first())));
        if (!values.isEmpty())
            readValue(o.kind, values.first(), read);
        if (!read.failure.isEmpty())
            return bad(read.failure);
    }
    // Once each value is stored, the rules that span fields are applied, such as a trip together
    // with a plate.
    if (const QString refusal = read.request.refusal(); !refusal.isEmpty())
        return bad(refusal);
    return CommandLine{read.request, std::nullopt, QString()};
}

} // namespace brevio

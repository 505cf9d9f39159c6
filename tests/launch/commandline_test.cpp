/*
 * Checks readCommandLine, which turns the program's arguments into a LaunchRequest, or into a text
 * with an exit code when the launch should stop. Accepted lines must leave exitCode empty and give
 * the expected request field by field. Refused lines must give exit code 2, an expected first line
 * of text and an empty request. A help option gives exit code 0 and the usage text even when it
 * comes after other options. Each table runs its cases under SCOPED_TRACE, so a failure names its
 * case.
 */
#include "launch/commandline.h"

#include <gtest/gtest.h>

namespace brevio {
namespace {

// Builds the argument list as the process receives it, with the program path first, so
// readCommandLine's first entry is never taken for an option. Each argument is decoded from UTF-8,
// so accented values reach the parser as QString characters rather than raw bytes; an empty list
// gives the path alone.
QStringList line(std::initializer_list<const char *> arguments)
{
    QStringList list{QStringLiteral("/usr/bin/brevio")};
    for (const char *a : arguments)
        list << QString::fromUtf8(a);
    return list;
}

TEST(CommandLine, ReadsEachValueAsItsEditorTakesIt)
{
    // Fields left out of a case's designated initializer keep LaunchRequest's defaults, so {}
    // expects an empty request. The cases show the normalisation expected: "abc-1d23" comes back
    // as "ABC1D23", "01/11/2026" is read day first as 1 November 2026, and "-placa=ABC1D23" is
    // read the same as "--placa ABC1D23".
    struct Case {
        const char *name;
        QStringList arguments;
        LaunchRequest expected;
    };
    const Case cases[] = {
        {"no arguments", line({}), {}},
        {"trip", line({"--viagem", "1001"}), {.trip = QStringLiteral("1001")}},
        {"plate with hyphen and lower case, dates", line({"--placa", "abc-1d23", "--de", "01/11/2026", "--ate", "30/11/2026"}),
         {.plate = QStringLiteral("ABC1D23"), .start = QDate(2026, 11, 1), .end = QDate(2026, 11, 30)}},
        {"one dash and an equals sign", line({"-placa=ABC1D23"}), {.plate = QStringLiteral("ABC1D23")}},
        {"domain with accents", line({"--dominio", "LOGÍSTICA IPÊ", "--viagem=2001"}),
         {.trip = QStringLiteral("2001"), .domain = QStringLiteral("LOGÍSTICA IPÊ")}},
        // What is missing from a plate search is the window's to say, with the messages of its own checks.
        {"a plate alone", line({"--placa", "ABC1D23"}), {.plate = QStringLiteral("ABC1D23")}},
        {"the largest trip number", line({"--viagem", "2147483647"}), {.trip = QStringLiteral("2147483647")}},
        {"a domain alone", line({"--dominio", "Matriz"}), {.domain = QStringLiteral("Matriz")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const CommandLine read = readCommandLine(c.arguments);
        // Streams read.text on failure, so an unexpected refusal shows its own message.
        EXPECT_FALSE(read.exitCode.has_value()) << read.text.toStdString();
        // Compares the whole request at once, which needs LaunchRequest's operator== and makes any
        // extra field set by the parser fail the case.
        EXPECT_EQ(read.request, c.expected);
    }
}

TEST(CommandLine, RefusesWhatTheEditorsWouldNotHoldWithExitCodeTwo)
{
    struct Case {
        QStringList arguments;
        // Only the first line is compared because the text may go on after it. For a value ending
        // in a line break the expected message stops at the opening quote: the break inside the
        // quoted value ends the first line there.
        const char *message; // the first line
    };
    // 2147483648 is one past the largest accepted trip. Arabic-Indic digits are refused although
    // Unicode counts them as digits. 31/02/2026 is no real date, an ISO date is the wrong form,
    // and a year of 1899 is refused even beside a valid plate.
    const Case cases[] = {
        {line({"--viagem"}), "Falta o valor de --viagem."},
        {line({"--viagem", "10a1"}), "--viagem espera o número da viagem, só algarismos, até 2147483647, não \"10a1\"."},
        {line({"--viagem="}), "--viagem espera o número da viagem, só algarismos, até 2147483647, não \"\"."},
        // A pattern's "$" would let a final line break through, to the server.
        {line({"--viagem", "1001\n"}), "--viagem espera o número da viagem, só algarismos, até 2147483647, não \"1001"},
        {line({"--viagem", "2147483648"}),
         "--viagem espera o número da viagem, só algarismos, até 2147483647, não \"2147483648\"."},
        {line({"--viagem", "12345678901234567890"}),
         "--viagem espera o número da viagem, só algarismos, até 2147483647, não \"12345678901234567890\"."},
        {line({"--viagem", "١٠٠١"}), "--viagem espera o número da viagem, só algarismos, até 2147483647, não \"١٠٠١\"."},
        {line({"--placa", "ABC1D23\n"}), "--placa espera uma placa como ABC1D23 ou ABC-1D23, não \"ABC1D23"},
        {line({"--placa", "AB12345"}), "--placa espera uma placa como ABC1D23 ou ABC-1D23, não \"AB12345\"."},
        {line({"--placa", "ABC1D234"}), "--placa espera uma placa como ABC1D23 ou ABC-1D23, não \"ABC1D234\"."},
        {line({"--de", "31/02/2026"}), "--de espera uma data como 01/11/2026, não \"31/02/2026\"."},
        {line({"--ate", "2026-11-30"}), "--ate espera uma data como 01/11/2026, não \"2026-11-30\"."},
        {line({"--placa", "ABC1D23", "--de", "01/11/1899", "--ate", "30/11/2026"}),
         "--de espera uma data como 01/11/2026, não \"01/11/1899\"."},
        {line({"--de", "01/11/2026"}), "--de e --ate são as datas de uma pesquisa por placa: falta --placa."},
        {line({"--de", "01/11/2026", "--ate", "30/11/2026"}),
         "--de e --ate são as datas de uma pesquisa por placa: falta --placa."},
        {line({"--dominio", " "}), "--dominio espera o nome de um domínio."},
        {line({"--viagem", "1001", "--de", "01/11/2026"}),
         "--viagem não vai com --placa, --de ou --ate: a pesquisa é por viagem ou por placa."},
        {line({"--viagem", "1", "--viagem", "2"}), "--viagem foi dada mais de uma vez."},
        {line({"--trip", "1001"}), "Opção desconhecida: --trip."},
        {line({"1001"}), "Argumento não esperado: \"1001\"."},
        {line({"--help=sim"}), "--help não leva valor."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const CommandLine read = readCommandLine(c.arguments);
        EXPECT_EQ(read.exitCode, 2);
        // section(u'\n', 0, 0) keeps the text up to its first line break, or the whole text when
        // there is none.
        EXPECT_EQ(read.text.section(u'\n', 0, 0), QString::fromUtf8(c.message));
        // A refusal leaves no partly read request behind, even when valid options such as --placa
        // came before the bad one.
        EXPECT_TRUE(read.request.isEmpty());
    }
}

// -h after an otherwise valid trip still gives exit code 0 and the usage text, so help takes
// precedence wherever it appears; each option must be listed in its usage form.
TEST(CommandLine, HelpListsEveryOptionAndWinsOverTheRest)
{
    const CommandLine read = readCommandLine(line({"--viagem", "1001", "-h"}));
    EXPECT_EQ(read.exitCode, 0);
    EXPECT_TRUE(read.text.startsWith(QStringLiteral("Uso: brevio [opções]\n")));
    for (const char *option : {"--viagem <número>", "--placa <placa>", "--de <dd/mm/aaaa>", "--ate <dd/mm/aaaa>",
                               "--dominio <nome>", "-h, --help"})
        EXPECT_TRUE(read.text.contains(QString::fromUtf8(option))) << option;
}

} // namespace
} // namespace brevio

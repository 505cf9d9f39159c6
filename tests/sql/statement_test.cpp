/*
 * Checks that named statement files are compiled into the program and that the conversion of
 * ":name" markers to positional ones skips quoted text, comments and brackets.
 */
#include "sql/statement.h"
#include <gtest/gtest.h>

using namespace brevio::sql;

TEST(Statement, FilesAreCompiledIn)
{
    // An unknown name throws std::runtime_error rather than returning empty text.
    EXPECT_EQ(statementText(QStringLiteral("Dominio")), QStringLiteral("EXEC SPRETORNADOMINIOS 1"));
    EXPECT_THROW(statementText(QStringLiteral("NoSuchStatement")), std::runtime_error);
}

TEST(Statement, MarkersBecomePositional)
{
    // Each case gives the input, its "?" form, its numbered "@Pn" form and the marker names in
    // order of appearance.
    struct Case { const char *in; const char *question; const char *numbered; QStringList markers; } cases[] = {
        {"EXEC P :cdViag, :nrPlaca", "EXEC P ?, ?", "EXEC P @P1, @P2", {"cdViag", "nrPlaca"}},
        {"SELECT ':x' , :a", "SELECT ':x' , ?", "SELECT ':x' , @P1", {"a"}},
        {"SELECT 'it''s :x', :b", "SELECT 'it''s :x', ?", "SELECT 'it''s :x', @P1", {"b"}},
        {"-- :c\nSELECT :d /* :e */", "-- :c\nSELECT ? /* :e */", "-- :c\nSELECT @P1 /* :e */", {"d"}},
        {"SELECT [a:b], '00:00:00', :DTPOS", "SELECT [a:b], '00:00:00', ?", "SELECT [a:b], '00:00:00', @P1", {"DTPOS"}},
        {"SELECT 1:2", "SELECT 1:2", "SELECT 1:2", {}},
    };
    for (const auto &c : cases) {
        const auto q = toPositional(QString::fromUtf8(c.in), false);
        EXPECT_EQ(q.text, QString::fromUtf8(c.question)) << c.in;
        EXPECT_EQ(q.markers, c.markers) << c.in;
        // With true the markers are numbered from 1 in order, so ":cdViag, :nrPlaca" becomes "@P1,
        // @P2".
        EXPECT_EQ(toPositional(QString::fromUtf8(c.in), true).text, QString::fromUtf8(c.numbered)) << c.in;
    }
}

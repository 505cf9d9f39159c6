/*
 * Declares the fields of the rule's result set and of the alert-type lists. Each set of fields is
 * a function-local static, built once on the first call and returned by reference after that. The
 * rule's 41 fields are written as a compact table of name, type and size, then turned into
 * FieldDefs in that same order. Sizes are given only for Text fields; every other type carries 0.
 */
#include "rule/rulefields.h"

namespace brevio {

const FieldDefs &regraFields()
{
    using enum FieldType;
    // The lambda runs once, when the static is first initialised, so the table is converted a
    // single time however often regraFields is called.
    static const FieldDefs fields = [] {
        // Plain char pointers and ints keep the table constant; the QString names are made once,
        // below.
        struct Decl { const char *name; FieldType type; int size; };
        static const Decl decls[] = {
            {"DSNOMEREGRA", Text, 50}, {"VLINI", BCD, 0}, {"VLFIM", BCD, 0}, {"ORIGEM", Text, 250},
            {"DESTINO", Text, 250}, {"TRANSPORTADORA", Text, 250}, {"EMBARCADOR", Text, 250},
            {"CADASTROAGENTE", SmallInt, 0}, {"DSTPRASTREAMENTO", Text, 50}, {"CADASTROAJUDANTE", SmallInt, 0},
            {"ROTA", SmallInt, 0}, {"MONITORACAOTELEFONE", SmallInt, 0}, {"VIAGEMLOGISTICA", SmallInt, 0},
            {"VIAGEMESCOLTA", SmallInt, 0}, {"CERCAELETRONICA", SmallInt, 0}, {"ESCOLTA", SmallInt, 0},
            {"CADASTROVEICULO", SmallInt, 0}, {"MOTORISTAAGREGADO", SmallInt, 0}, {"MOTORISTAFUNCIONARIO", SmallInt, 0},
            {"MOTORISTATERCEIRO", SmallInt, 0}, {"ISCA", SmallInt, 0}, {"EXIGEMINISCA", SmallInt, 0},
            {"ISCADEVESER", Text, 36}, {"SEGUNDORASTREADOR", SmallInt, 0}, {"COMBOIO", SmallInt, 0},
            {"CADASTROMOTORISTA", SmallInt, 0}, {"VEICULOFROTA", SmallInt, 0}, {"VEICULOAGREGADO", SmallInt, 0},
            {"VEICULOTERCEIRO", SmallInt, 0}, {"NAOREQUERCARRETA", Integer, 0}, {"OPERACAOZENTROVA", SmallInt, 0},
            {"DSOPERACAOCLI", Text, 50}, {"INTERVALOAREARISCO", Integer, 0}, {"INTERVALONORMAL", Integer, 0},
            {"INTERVALOBLOQUEADO", SmallInt, 0}, {"HORAINICIALRODAR", DateTime, 0}, {"HORAFIMRODAR", DateTime, 0},
            {"CDGERRISCOCLI", Integer, 0}, {"CDTIPORASTREAMENTO", Integer, 0}, {"DSNAOGERARALERTAARISCO", Memo, 0},
            {"DSNAOGERARALERTAS", Memo, 0},
        };
        FieldDefs defs;
        // The names are ASCII, so QLatin1String is enough, and push_back keeps the declaration
        // order.
        for (const Decl &d : decls) defs.push_back({QLatin1String(d.name), d.type, d.size});
        return defs;
    }();
    return fields;
}

const FieldDefs &naoGerarAlertaFields()
{
    // A single Text field of 50 characters, with Alerta as its fourth value. ruleDataSets gives
    // this same definition to both lists.
    static const FieldDefs fields = {{QStringLiteral("DSTIPONCONF"), FieldType::Text, 50, QStringLiteral("Alerta")}};
    return fields;
}

} // namespace brevio

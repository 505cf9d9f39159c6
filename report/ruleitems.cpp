/*
 * Returns the columns of the rule section, each naming a result-set field and its caption. Some
 * entries also carry the number one and a Shown kind, Flag, Text or Time, and the three intervals
 * add the suffix " minutos".
 */
#include "report/alarmsections.h"

namespace brevio::report {

const std::vector<SectionColumn> &ruleItems()
{
    using enum Shown;
    // The constant makes the entries that carry it read alike; entries that stop after the caption
    // leave the later members at their defaults.
    constexpr double one = 1;
    // A function-local static is built on the first call only, and C++ makes that build happen
    // once even if first calls race; every call returns the same vector.
    static const std::vector<SectionColumn> items = {
        {"DSNOMEREGRA", "Regra"},
        {"VLINI", "Valor inicial"},
        {"VLFIM", "Valor final"},
        {"ORIGEM", "Origem"},
        {"DESTINO", "Destino"},
        {"TRANSPORTADORA", "Transportadora"},
        {"EMBARCADOR", "Embarcador"},
        {"DSTPRASTREAMENTO", "Rastreamento"},
        {"CADASTROAGENTE", "Cadastro de agente", one, Flag},
        {"CADASTROAJUDANTE", "Cadastro de ajudantes", one, Flag},
        {"CADASTROVEICULO", "Cadastro de veículo", one, Flag},
        {"VEICULOFROTA", "Veículo: frota", one, Flag},
        {"VEICULOAGREGADO", "Veículo: agregado", one, Flag},
        {"VEICULOTERCEIRO", "Veículo: terceiro", one, Flag},
        {"CADASTROMOTORISTA", "Cadastro de motorista", one, Flag},
        {"MOTORISTAFUNCIONARIO", "Motorista: funcionário", one, Flag},
        {"MOTORISTAAGREGADO", "Motorista: agregado", one, Flag},
        {"MOTORISTATERCEIRO", "Motorista: terceiro", one, Flag},
        {"ROTA", "Rota", one, Flag},
        {"CERCAELETRONICA", "Cerca eletrônica", one, Flag},
        {"ESCOLTA", "Escolta", one, Flag},
        {"ISCA", "Isca", one, Flag},
        {"EXIGEMINISCA", "Exige o mínimo de"},
        {"ISCADEVESER", "e deve"},
        {"COMBOIO", "Comboio", one, Flag},
        {"NAOREQUERCARRETA", "Não requer carreta", one, Flag},
        {"MONITORACAOTELEFONE", "Monitoração por telefone", one, Flag},
        {"VIAGEMLOGISTICA", "Viagem logística", one, Flag},
        {"VIAGEMESCOLTA", "Viagem de escolta", one, Flag},
        {"OPERACAOZENTROVA", "Operação Zentrova"},
        {"DSOPERACAOCLI", "Operação do cliente"},
        {"INTERVALOAREARISCO", "Intervalo p/ área de risco", one, Text, " minutos"},
        {"INTERVALONORMAL", "Intervalo p/ área normal", one, Text, " minutos"},
        {"INTERVALOBLOQUEADO", "Intervalo p/ veículo bloqueado", one, Text, " minutos"},
        {"HORAINICIALRODAR", "Hora inicial para rodar", one, Time},
        {"HORAFIMRODAR", "Hora final para rodar", one, Time},
    };
    return items;
}

} // namespace brevio::report

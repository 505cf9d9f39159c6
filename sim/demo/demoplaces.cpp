/*
 * Holds a fixed, ordered list of demo cities, each with a numeric code, a name, a state
 * abbreviation, a latitude and a longitude, and looks one up by exact name. The list is built once
 * on first use and lives until the program ends, so references returned by either function stay
 * valid. Callers use it both by position, where the rules writer takes entries 0 and 1 as sample
 * origin and destination, and by name, where the trips writer resolves each route end.
 */
#include "sim/demo/demodata.h"

#include <cstring>
#include <stdexcept>
#include <string>

namespace brevio::sim {

const std::vector<DemoCity> &demoCities()
{
    // Function-local static, built once in a thread-safe way. Entry order is part of the contract:
    // reordering changes which cities the rules writer takes by index and which city wins distance
    // ties in the trips writer.
    static const std::vector<DemoCity> cities = {
        {3550308, "São Paulo", "SP", -23.5505, -46.6333},
        {3509502, "Campinas", "SP", -22.9056, -47.0608},
        {3548500, "Santos", "SP", -23.9608, -46.3336},
        {3552205, "Sorocaba", "SP", -23.5015, -47.4526},
        {3543402, "Ribeirão Preto", "SP", -21.1775, -47.8103},
        {3549904, "São José dos Campos", "SP", -23.1791, -45.8872},
        {3542602, "Registro", "SP", -24.4979, -47.8449},
        {3506003, "Bauru", "SP", -22.3246, -49.0871},
        {3541406, "Presidente Prudente", "SP", -22.1207, -51.3925},
        {3304557, "Rio de Janeiro", "RJ", -22.9068, -43.1729},
        {3306305, "Volta Redonda", "RJ", -22.5202, -44.0996},
        {3304201, "Resende", "RJ", -22.4705, -44.4509},
        {3106200, "Belo Horizonte", "MG", -19.9167, -43.9345},
        {3136702, "Juiz de Fora", "MG", -21.7642, -43.3496},
        {3170206, "Uberlândia", "MG", -18.9186, -48.2772},
        {3152501, "Pouso Alegre", "MG", -22.2266, -45.9389},
        {3143302, "Montes Claros", "MG", -16.7350, -43.8617},
        {3205309, "Vitória", "ES", -20.3155, -40.3128},
        {4106902, "Curitiba", "PR", -25.4284, -49.2733},
        {4119905, "Ponta Grossa", "PR", -25.0916, -50.1668},
        {4113700, "Londrina", "PR", -23.3045, -51.1696},
        {4115200, "Maringá", "PR", -23.4205, -51.9333},
        {4104808, "Cascavel", "PR", -24.9555, -53.4552},
        {4209102, "Joinville", "SC", -26.3045, -48.8487},
        {4208203, "Itajaí", "SC", -26.9078, -48.6619},
        {4205407, "Florianópolis", "SC", -27.5954, -48.5480},
        {4204202, "Chapecó", "SC", -27.1004, -52.6152},
        {4202404, "Blumenau", "SC", -26.9194, -49.0661},
        {4314902, "Porto Alegre", "RS", -30.0346, -51.2177},
        {4305108, "Caxias do Sul", "RS", -29.1681, -51.1794},
        {4314100, "Passo Fundo", "RS", -28.2620, -52.4064},
        {5208707, "Goiânia", "GO", -16.6869, -49.2648},
        {5201108, "Anápolis", "GO", -16.3281, -48.9534},
        {5300108, "Brasília", "DF", -15.7939, -47.8828},
        {5002704, "Campo Grande", "MS", -20.4697, -54.6201},
        {5003702, "Dourados", "MS", -22.2231, -54.8120},
        {5103403, "Cuiabá", "MT", -15.6014, -56.0979},
        {5107602, "Rondonópolis", "MT", -16.4673, -54.6372},
        {2927408, "Salvador", "BA", -12.9714, -38.5014},
        {2910800, "Feira de Santana", "BA", -12.2664, -38.9663},
        {2933307, "Vitória da Conquista", "BA", -14.8615, -40.8442},
        {2800308, "Aracaju", "SE", -10.9472, -37.0731},
        {2704302, "Maceió", "AL", -9.6658, -35.7353},
        {2611606, "Recife", "PE", -8.0476, -34.8770},
        {2604106, "Caruaru", "PE", -8.2760, -35.9819},
        {2611101, "Petrolina", "PE", -9.3891, -40.5030},
        {2507507, "João Pessoa", "PB", -7.1195, -34.8450},
        {2408102, "Natal", "RN", -5.7945, -35.2110},
        {2304400, "Fortaleza", "CE", -3.7319, -38.5267},
        {2211001, "Teresina", "PI", -5.0920, -42.8038},
        {2111300, "São Luís", "MA", -2.5307, -44.3068},
    };
    return cities;
}

const DemoCity &demoCity(const char *name)
{
    // Linear scan comparing bytes with strcmp, so the UTF-8 name must match exactly, accents and
    // case included. For example, a name written without its tilde finds nothing. name must not be
    // null.
    for (const DemoCity &c : demoCities())
        if (std::strcmp(c.name, name) == 0) return c;
    // An unknown name throws std::logic_error with the name appended. CentreWriter resolves every
    // route end here in its constructor, so a misspelt route stops the run before any trip is
    // planned.
    throw std::logic_error(std::string("demo city missing: ") + name);
}

} // namespace brevio::sim

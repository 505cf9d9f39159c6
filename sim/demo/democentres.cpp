/*
 * Defines the three demo domains' centres and returns one by its domain code. Each centre has its
 * own random seed, trip and key bases, plate letters, fixed plates, fleet size, shippers,
 * receivers, operators and route city pairs. Trip bases of 1001, 2001 and 3001 and key bases of
 * 100000, 200000 and 300000 keep each domain's numbers apart.
 */
#include "sim/demo/demodata.h"

#include <stdexcept>

namespace brevio::sim {

namespace {
// Transportes Araucária: the South and São Paulo.
const DemoCentre araucaria = {
    20261001, 1001, 100000, "ABDEFGHIMR", {"ABC1D23", "ABC1234", "BRA2E19"}, 12,
    {"Móveis Serra Gaúcha Ltda", "Alimentos Vale do Itajaí S.A.", "Eletro Paraná Distribuidora Ltda",
     "Têxtil Blumenau S.A.", "Farmacêutica Bandeirantes Ltda"},
    {"Supermercados Pinhão", "Atacadão Sulino", "Magazine Gralha Azul", "Rede Farma Sul", "Casa & Lar Comércio"},
    {"MARCOS.ALMEIDA", "JULIANA.ROCHA", "RAFAEL.KOWALSKI", "PATRICIA.SCHMIDT", "SISTEMA"},
    {{"São Paulo", "Curitiba"}, {"Curitiba", "Joinville"}, {"Campinas", "Florianópolis"}, {"Curitiba", "Porto Alegre"},
     {"Santos", "Curitiba"}, {"São Paulo", "Londrina"}, {"Curitiba", "Cascavel"}, {"Joinville", "Porto Alegre"},
     {"Itajaí", "São Paulo"}, {"Ponta Grossa", "Maringá"}, {"Caxias do Sul", "Curitiba"}, {"Blumenau", "Sorocaba"},
     {"Chapecó", "Passo Fundo"}, {"Registro", "São Paulo"}},
};

// Logística Ipê: the Northeast.
const DemoCentre ipe = {
    20262001, 2001, 200000, "NOPQ", {"NEX1E45", "OPA2024"}, 9,
    {"Frutas do São Francisco Ltda", "Cimento Nordeste S.A.", "Calçados Sertão Ltda", "Bebidas Litoral Potiguar S.A."},
    {"Mercantil Recôncavo", "Supermercados Mandacaru", "Armazém Jangada", "Distribuidora Caatinga"},
    {"ANTONIO.NASCIMENTO", "FRANCISCA.LIMA", "JOSE.CAVALCANTI", "SISTEMA"},
    {{"Salvador", "Recife"}, {"Recife", "Fortaleza"}, {"Feira de Santana", "Aracaju"}, {"Salvador", "Vitória da Conquista"},
     {"Fortaleza", "Natal"}, {"Recife", "Petrolina"}, {"João Pessoa", "Maceió"}, {"Teresina", "São Luís"},
     {"Petrolina", "Salvador"}, {"Natal", "Caruaru"}},
};

// Cargas Jacarandá: the Centre-West and Minas Gerais.
const DemoCentre jacaranda = {
    20263001, 3001, 300000, "JKLQS", {"JCR3A71", "KLM4567"}, 8,
    {"Agro Cerrado Grãos S.A.", "Frigorífico Pantanal Ltda", "Mineração Serra Azul S.A.", "Laticínios Mantiqueira Ltda"},
    {"Cooperativa Planalto", "Armazéns Ipê-Roxo", "Porto Seco Central", "Comercial Buriti"},
    {"CARLOS.TEIXEIRA", "MARIANA.GUIMARAES", "PAULO.ARRUDA", "SISTEMA"},
    {{"Goiânia", "Brasília"}, {"Cuiabá", "Campo Grande"}, {"Uberlândia", "São Paulo"}, {"Belo Horizonte", "Rio de Janeiro"},
     {"Campo Grande", "Dourados"}, {"Brasília", "Belo Horizonte"}, {"Anápolis", "Uberlândia"}, {"Rio de Janeiro", "Vitória"},
     {"Juiz de Fora", "São Paulo"}, {"Cuiabá", "Rondonópolis"}, {"Montes Claros", "Belo Horizonte"},
     {"Rondonópolis", "Goiânia"}},
};
} // namespace

// Returns a reference to a namespace-scope constant, so every call for the same code yields the
// same object. Callers can tell domains apart by a field such as tripBase; the history writer
// recognises domain 1 that way.
const DemoCentre &demoCentre(int domain)
{
    switch (domain) {
    case 1: return araucaria;
    case 2: return ipe;
    case 3: return jacaranda;
    // Codes outside 1 to 3 throw std::logic_error instead of falling back to some other centre.
    default: throw std::logic_error("no demo centre for this domain");
    }
}

} // namespace brevio::sim

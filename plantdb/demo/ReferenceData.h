// The plant's fixed registers in the demo: companies, production lines, chambers and their
// warehouses, destinations with their pH limits, typifications, disqualification reasons,
// employees and cattle producers. They do not depend on the seed; only the slaughter does.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "plantdb/demo/PhRules.h"

struct sqlite3;

namespace plantdb::demo {

// Nullable texts are null pointers when the column is NULL.
struct DemoLine {
    std::int64_t id;
    std::int64_t company;
    const char* descricao;
    bool ativa;
    char tipoProcesso;
    const char* sif;
    const char* localProducao;
};

struct DemoChamber {
    std::int64_t id;
    std::int64_t warehouse;  // CODIGO_ALMOXARIFADO of its address
    int codigo;
    int numero;
    std::string descricao;
    char tipo;
    bool ativo;
    int capacidade;
};

struct DemoDestination {
    std::int64_t id;
    const char* sigla;
    const char* descricao;
    char tipo;
    int prioridade;
    bool ativo;
    PhDestination ph;
    int originWeight;  // how often a side comes from here; 0: never an origin
};

struct DemoTypification {
    std::int64_t id;
    const char* codigo;
    const char* descricao;
    bool graxaria;
    const char* motivo;
    char sexo;
    int weight;  // how often an animal is typified so
};

struct DemoPerson {
    std::int64_t id;
    int codigo;
    const char* nome;
    char tipoPessoa;
    const char* cpfCnpj;
    const char* login;  // employees only: the user name they work under
};

struct DemoProperty {
    std::int64_t id;
    std::int64_t producer;
    const char* nome;
    const char* municipio;
    const char* uf;
};

// The company whose lines the demo user may not see.
inline constexpr std::int64_t kHiddenCompany = 3;

std::span<const DemoLine> demoLines();
const DemoLine& demoLine(std::int64_t id);
std::span<const DemoChamber> demoChambers();
std::span<const DemoDestination> demoDestinations();
std::span<const DemoTypification> demoTypifications();
std::span<const DemoPerson> demoEmployees();
std::span<const DemoPerson> demoProducers();
std::span<const DemoProperty> demoProperties();

// Inserts every register, and the company rights of `user` (all companies but the hidden one),
// with the name in upper case as the database reports a user.
void writeReferenceData(sqlite3* db, const std::string& user);

}  // namespace plantdb::demo

#pragma once
// The point of sale's quick-key groups (GRUPO_TECLAS) and their numbered
// products (GRUPO_TECLAS_DETALHES), without windows, under the right "C1031".
#include <common/table_register.h>

#include <platform/db/database.h>
#include <platform/db/query.h>

#include <optional>
#include <string>
#include <vector>

namespace backoffice::stations {

inline constexpr const char* kAcessoTeclas = "C1031";
inline constexpr const char* kErroGravarGrupo = "Erro ao gravar o grupo de teclas";
inline constexpr const char* kErroExcluirGrupo = "Erro ao excluir grupo de tecla";
inline constexpr const char* kErroGravarTecla = "Erro ao Gravar Tecla";

// A group under its letter; its products go with it.
common::DefinicaoCadastro GrupoTeclas();

class TeclasAtalho {
public:
    explicit TeclasAtalho(platform::db::Database& db);

    // Right "I" (new) or "A"; the group's key and name, or its name alone.
    common::Resultado GravaGrupo(bool inserindo, const std::string& tecla, const std::string& descricao);
    // Right "E"; the group's products and the group in one unit of work.
    common::Resultado ExcluiGrupo(const std::string& tecla);
    // The product's name (its output unit must exist); nullopt when none.
    std::optional<std::string> Produto(int codigo);
    // One product row, in a unit of work of its own: a number or code that
    // is not a whole number, or a slot taken, is "Erro ao Gravar Tecla".
    common::Resultado GravaTecla(const std::string& tecla, const std::string& numero, const std::string& codPro);
    common::Resultado ExcluiTecla(const std::string& tecla, int numero);
    struct Tecla {
        int numero = 0;
        int codPro = 0;
        std::string descricao;  // the product's coupon name
    };
    // The group's products (those still registered), by number.
    std::vector<Tecla> Teclas(const std::string& tecla);

private:
    platform::db::Database& db_;
    common::RegistroCadastro grupo_;
};

// The lookup "Consulta Teclas Atalhos" (the key compared as text).
common::DefinicaoConsulta ConsTeclasAtalho();

}  // namespace backoffice::stations

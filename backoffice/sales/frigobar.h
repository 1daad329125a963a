#pragma once
// The hotel minibar models (FRIGOBAR, per company) with their standard
// contents (ITENS_FRIGOBAR), without windows. Every action asks its right
// of the register's access code, every value is bound and every write is one
// transaction.
#include <common/table_register.h>

#include <platform/db/database.h>
#include <platform/db/memdataset.h>
#include <platform/db/query.h>
#include <platform/sys/currency.h>

#include <optional>
#include <stdexcept>
#include <string>

namespace backoffice::sales {

inline constexpr const char* kAcessoFrigobar = "C1032";  // the menu item "Frigobar" of the registers
inline constexpr const char* kFrigobarCadastrado = "Frigobar já está cadastrado. ";
inline constexpr const char* kFrigobarEmUso =
    "Frigobar está sendo utilizado!\rPara excluí-lo é necessário deletar este frigobar dos quartos. ";

// A refusal the form shows in the common box (title and icon as given).
class RecusaFrigobar : public std::runtime_error {
public:
    RecusaFrigobar(const std::string& texto, std::string titulo = "Atenção", std::string icone = "INFO")
        : std::runtime_error(texto), titulo(std::move(titulo)), icone(std::move(icone)) {}
    std::string titulo, icone;
};
// The right refused: "Você não tem permissão para esta função".
class SemDireitoFrigobar : public std::runtime_error {
public:
    SemDireitoFrigobar();
};

// The columns the list may be filtered by (the list's columns).
bool ColunaListaFrigobar(const std::string& coluna);

class FrigobarService {
public:
    FrigobarService(platform::db::Database& db, int codEmp);

    // The company's models by IDFRIGOBAR, into `ds` (IDFRIGOBAR, COD_EMP,
    // DESCRICAO, DATA_CADASTRO, OBS); with a column, only the rows whose text
    // in it is LIKE `padrao`. Only the company's: a model is saved and
    // deleted by its code within the signed-in company.
    void LeModelos(platform::db::MemDataSet& ds, const std::string& coluna = {}, const std::string& padrao = "%");
    // Saves a model of the company ("I" new, "A" otherwise): a new one
    // refused when the company has the description already, its code the
    // company's highest + 1. Returns the code.
    int GravaModelo(bool inserindo, int id, const std::string& descricao, const std::string& obs);
    // True when a room of the company uses the model.
    bool ModeloEmUso(int id);
    // Right "E"; refused while a room uses it; the model and its items in one
    // transaction (items left behind would join a later model of its code).
    void ExcluiModelo(int id);

    // The model's items by ORDEM (IDITENSFRIGOBAR, ORDEM, COD_PRO, NOME_PRO,
    // QUANTIDADE).
    void AbreItens(platform::db::Query& q, int id);
    // The product's name; nullopt when there is none.
    std::optional<std::string> NomeProduto(int codPro);
    // Right "A" of the model; "Favor informar um Produto!" without a
    // product, "Quantidade não pode ser igual a zero!" for a quantity whose
    // whole part is 0 or less; ORDEM the model's highest + 1, the server's
    // date and time. The item's own code.
    int InsereItem(int id, int codPro, platform::sys::Currency quantidade);
    // Right "A"; deletes an item of the company by its own code.
    void ExcluiItem(int idItem);

    common::RegistroCadastro& Registro() { return registro_; }

private:
    void Confere(int codPro, platform::sys::Currency quantidade) const;
    platform::db::Database& db_;
    int codEmp_;
    common::RegistroCadastro registro_;
};

}  // namespace backoffice::sales

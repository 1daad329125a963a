#pragma once
// The supplier NF-e import on the database: matching the issuer and the
// lines, the actions that resolve what does not match (register the
// supplier or a product, associate a line), and the save of the purchase.
// Registrations commit on their own; the save verifies the note's
// signature first, then checks the key, writes header, lines (with their
// stock), payables and the recalculation in one transaction.
#include "backoffice/purchases/importacao.h"

#include <platform/db/database.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace backoffice::purchases {

struct ProblemaImportacao {
    std::string tabela, problema, acao;
    int seq = 0;
};

// A failure of the save: the message the window shows (title and kind as
// the common message box takes them) and whether the window closes.
class ErroImportacao : public std::runtime_error {
public:
    ErroImportacao(std::string mensagem, std::string titulo, std::string tipo, bool fecha = false)
        : std::runtime_error(mensagem), titulo(std::move(titulo)), tipo(std::move(tipo)), fecha(fecha) {}
    std::string titulo, tipo;
    bool fecha;
};

inline constexpr const char* kNotaJaImportada = "Nota ja foi importada antes";
inline constexpr const char* kNotaNaoSalva = "Nota fiscal não foi salva ouve problemas na sequencia!";

class ImportacaoService {
public:
    ImportacaoService(platform::db::Database& db, int codEmp) : db_(db), codEmp_(codEmp) {}

    // The registered supplier of the issuer (CNPJ_FOR as masked), 0 when none.
    int VerificaFor(const FornecedorXml& f);
    // Matches every line (barcode, then the supplier's code); the problem
    // rows of the issuer and of the lines left without a product.
    std::vector<ProblemaImportacao> Processa(DadosNotaXml& d, int& codFor);
    int CadastraFornecedor(const FornecedorXml& f);
    int CadastraProduto(LinhaXml& l, int codFor);
    void Associa(LinhaXml& l, int codFor, int codPro, Currency fator);
    int BuscaMedida(const std::string& descricao);
    bool MesmoEstado(const std::string& uf);
    bool TemTributacaoEntrada(int codPro);

    // Writes the purchase; the new COD_ENT. Throws ErroImportacao.
    int Salva(const DadosNotaXml& d, const std::string& xml, int codFor, int codES);

private:
    platform::db::Database& db_;
    int codEmp_;
};

// The generator's next value, raised above the table's highest key first
// when it lags (keys written before it existed).
int ProximoCodigo(platform::db::Transaction& t, const std::string& gerador, const std::string& tabela,
                  const std::string& coluna);

}  // namespace backoffice::purchases

#pragma once
// The invoice printed on continuous pre-printed forms by a dot-matrix printer
// (an invoice that is not an NF-e): four form layouts, chosen by the company's
// PARAMETROS.INDICE_NOTA_FISCAL. The page grid of a layout is a plain function
// of the invoice's data; ImprimeNotaMatricial reads the invoice, marks it
// printed and shows the preview or prints, as the station says.
#include <common/matriz.h>

#include <platform/db/database.h>
#include <platform/sys/datetime.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace nfeprogram {

class TDM;

// The supplier (COD_CLI below 1) or the customer the invoice goes to.
struct DestinatarioNotaMatricial {
    int codigo = 0;
    std::string nome, cnpj, endereco, bairro, cep, cidade, fone, uf, inscricao;
};

struct TransportadoraNotaMatricial {
    std::string nome, placa, ufPlaca, cnpj, endereco, cidade, uf, inscricao;
};

struct ItemNotaMatricial {
    std::string codPro, nomePro, cst, unidade, classificacao;
    int cfop = 0;
    double quant = 0, unit = 0, aliq = 0, aliqIpi = 0;
    double Total() const { return quant * unit; }
};

struct ParcelaNotaMatricial {
    platform::sys::TDateTime vencimento = 0;
    double valor = 0;
};

struct CfopNotaMatricial {
    int codigo = 0;
    std::string nome;
};

struct DadosNotaMatricial {
    int tipoNota = 0;  // TIPO_NOTA_FISCAL: 0-4 exits, above 4 entries
    int numero = 0;
    platform::sys::TDateTime emissao = 0, saida = 0, horaSaida = 0;
    bool temEmissao = false, temSaida = false, temHora = false;
    DestinatarioNotaMatricial destinatario;
    std::optional<TransportadoraNotaMatricial> transportadora;
    std::string freteConta;
    int quantidade = 0;
    std::string especie, marca, numeracao;
    double pesoBruto = 0, pesoLiquido = 0;
    std::string informacoes;  // INF_COMPL_NF, one printed row a line
    double desconto = 0;
    double baseIcms = 0, icms = 0, baseSt = 0, st = 0, totalProdutos = 0;
    double frete = 0, seguro = 0, outras = 0, ipi = 0, total = 0;
    std::vector<CfopNotaMatricial> cfops;  // distinct, by code
    std::vector<ItemNotaMatricial> itens;  // by ORDEM
    std::vector<ParcelaNotaMatricial> parcelas;  // layout 4: the sale's instalments by due date
    int tipoEmp = 1;  // EMPRESA.TIPO_EMP of the signed-in company
};

// The items a page of the layout holds (1: 27, 2: 23, 3: 21, 4: 24); 0 for
// a layout that does not exist.
int ItensPorPaginaNotaMatricial(int layout);
// The pages of the invoice on the layout's form (140 columns at 17 cpi, 88
// lines at 8 lines per inch); nullopt for a layout other than 1 to 4.
std::optional<common::TMatriz> MontaNotaMatricial(int layout, const DadosNotaMatricial& nota);

// The layout number of the company (PARAMETROS.INDICE_NOTA_FISCAL; 0 when none).
int LayoutNotaMatricial(platform::db::Database& db, int codEmp);
// NOTA_IMPRESSA := 'S' in a transaction of its own.
void MarcaNotaImpressa(platform::db::Database& db, int codNf);
// The invoice, its items, CFOPs, recipient, carrier and (for layout 4) the
// instalments of the sale behind it. A CFOP read that fails calls
// `aviso("erro ao buscar os cfops")` and leaves them out. An invoice that
// does not exist raises platform::sys::Exception.
DadosNotaMatricial LeNotaMatricial(platform::db::Database& db, int codNf, int codEmp,
                                   const std::function<void(const std::string&)>& aviso);

// Marks the invoice printed (a failure shows "Erro ao atualizar a nota
// fiscal" and goes on), reads the company's layout and, for layouts 1 to 4,
// shows the preview titled "Nota Fiscal" or prints straight to the station's
// port (common::LeSaidaMatricial). Printing failures raise.
void ImprimeNotaMatricial(TDM& dm, int codNf);

}  // namespace nfeprogram

#pragma once
// The printouts of a service order: the choice by status and mode, the A4
// order report (budget, repair with its receivables and warranty terms,
// service) and opening receipt from Report/OS_Fechamento.rpt and
// Report/OS_Abertura.rpt, and the laundry's 55-column entry and delivery
// receipts on the matrix page grid.
#include "backoffice/sales/os_mma.h"

#include <common/matriz.h>

#include <platform/ui/form.h>

#include <map>
#include <string>
#include <vector>

namespace backoffice::sales {

enum class ImpressaoOS { Nenhuma, Orcamento, Conserto, Servico, Abertura, EntradaLavanderia, EntregaLavanderia };
ImpressaoOS EscolheImpressaoOS(const std::string& status, bool lavanderia);

struct ItemReciboOS {
    Currency quant, valorUnid, valorTotal;
    std::string descricao, unid;
};
struct ParcelaReciboOS {
    int parcela = 0;
    TDateTime vencimento = 0;
    Currency valor, pago;
    bool temPagamento = false;  // DTPAGTO_CTR set
};
struct DadosReciboOS {
    std::string razao, endereco, numero, cep, cidade, estado, telefone;
    int cod = 0, codCli = 0;
    std::optional<TDateTime> dataEntrada, dataOrcamento, dataFechamento;
    std::string nomeCli, endCli, numCli, cepCli, cidCli, estCli, telefoneOS;
    std::vector<ItemReciboOS> itens;
    std::vector<ParcelaReciboOS> parcelas;
};

// The company, order, customer and lines (and the receivables) of a receipt;
// "Erro ao buscar dados da empresa" / "Erro ao buscar dados do cliente".
DadosReciboOS LeDadosReciboOS(platform::db::Database& db, int codEmp, int codOS, bool comParcelas);
// The company name's pitch on the receipts: 12 cpi below 33 characters, else 17.
int PitchDoNomeOS(const std::string& razao);
common::TMatriz ReciboEntradaLavanderia(const DadosReciboOS& d);
common::TMatriz ReciboEntregaLavanderia(const DadosReciboOS& d);
// The pitch of a receipt's lines that leave the page's 20 cpi: the company
// name at its pitch (bold on the page), the text of lines 3 to the phone
// line, "Formas de pagamento" and the centred closing lines at 12 cpi.
std::map<int, int> PitchesReciboOS(const DadosReciboOS& d, bool entrega);
// The receipt's bytes (continuous paper): each line after its pitch command,
// dash lines always at 20 cpi.
std::string EscPReciboOS(const common::TMatriz& recibo, const std::map<int, int>& pitches);

// The A4 report of an order (`tipo` Orcamento, Conserto or Servico; the
// delivery from the closing is Conserto with every band) and the opening
// receipt (Abertura), previewed through backoffice/reports.
void ImprimeRelatorioOS(platform::db::Database& db, int codEmp, int codOS, ImpressaoOS tipo, bool entrega = false);
// The delivery report the closing prints outside laundry mode.
void ImprimeEntregaOS(platform::ui::Component* owner, platform::db::Database& db, const ContextoOS& ctx, int codOS);
// The laundry receipt's preview ("Visualização Ordem de Serviço"), printed from there.
void VisualizaReciboOS(platform::ui::Component* owner, const common::TMatriz& recibo, const std::string& bytes);

}  // namespace backoffice::sales

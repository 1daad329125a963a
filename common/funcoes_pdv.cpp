#include "common/funcoes_pdv.h"

namespace common {

const std::vector<FuncaoPDV>& FuncoesPDV() {
    namespace d = direito;
    static const std::vector<FuncaoPDV> f = {
        {d::kAberturaCaixa, "PDV > Leituras ECF > Abertura do Caixa", false},
        {d::kLeituraX, "PDV > Leituras ECF > Leitura X", true},
        {d::kLMFReducao, "PDV > Leituras ECF > Leitura MF por Redução", true},
        {d::kLMFPeriodo, "PDV > Leituras ECF > Leitura MF por Período", true},
        {d::kSangria, "PDV > Leituras ECF > Sangria", false},
        {d::kSuprimento, "PDV > Leituras ECF > Suprimento", false},
        {d::kCancelaCupom, "PDV > Leituras ECF > Cancelamento do Último Cupom Fiscal", true},
        {d::kReducaoZ, "PDV > Leituras ECF > Fechamento do Caixa (Redução Z)", true},
        {d::kRelUsuario, "PDV > Leituras ECF > Relatório por Usuário", false},
        {d::kAdmTEF, "PDV > Leituras ECF > Administração TEF", true},
        {d::kHorarioVerao, "PDV > Leituras ECF > Horário de Verão", true},
        {d::kAliquota, "PDV > Leituras ECF > Programar Alíquota", true},
        {d::kRelGerencial, "PDV > Leituras ECF > Programar Relatório Gerencial", true},
        {d::kVendas, "PDV > Movimentos > Vendas", false},
        {d::kMesas, "PDV > Movimentos > Atendimento Mesas/Comandas/Quartos", false},
        {d::kSelfService, "PDV > Movimentos > Self Service", false},
        {d::kPEDLancamento, "PDV > Movimentos > Vendas PED > Lançamento", false},
        {d::kPEDCancelamento, "PDV > Movimentos > Vendas PED > Cancelamento", true},
        {d::kGerenciadorNFCe, "PDV > Movimentos > Gerenciamento de NFCe", true},
        {d::kPreVenda, "PDV > Movimentos > Pré-Venda", false},
        {d::kConsPreVenda, "PDV > Movimentos > Consulta de Pré-Venda", false},
        {d::kOrdemServico, "PDV > Movimentos > DAV Ordem de Serviço", false},
        {d::kConsOrdemServico, "PDV > Movimentos > Consulta de Ordem de Serviço", false},
        {d::kOrcamento, "PDV > Movimentos > DAV Orçamento", false},
        {d::kConsOrcamento, "PDV > Movimentos > Consulta de Orçamento (Ctrl+D)", false},
        {d::kResumoVendas, "PDV > Consultas > Resumo de Vendas", false},
        {d::kConsVendas, "PDV > Consultas > Consulta de Vendas", false},
        {d::kFrigobar, "PDV > Processos > Reabastecimento do Frigobar", false},
        {d::kCertificado, "PDV > Opções > Configurar Certificado", true},
        {d::kConfigurador, "PDV > Opções > Configurador da Estação", true},
        {d::kFechaVenda, "PDV > Vendas > Fechamento da Venda (F3, F5, Ctrl+F)", false},
        {d::kCancelaItem, "PDV > Vendas > Cancelamento de Item (F9)", false},
        {d::kImportaVenda, "PDV > Vendas > Importar Venda (Ctrl+I)", false},
        {d::kReimprimeFicha, "PDV > Vendas > Reimpressão de Ficha (Ctrl+R)", false},
        {d::kConsCheque, "PDV > Vendas > Consulta de Cheques (Alt+H)", false},
    };
    return f;
}

}  // namespace common

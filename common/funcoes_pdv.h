#pragma once
// The point of sale's functions as access codes (FUNCOES.ITEM_MENU "PDV_..."):
// every menu row, key, button and hook of it that opens a form of its own
// names one, so the administrator grants or denies it in the back office's
// rights form. The point of sale asks them; the updater grants the ordinary
// sale forms it brings to a live database to the groups that have cashiers.
#include <vector>

namespace common {

struct FuncaoPDV {
    const char* codigo;  // FUNCOES.ITEM_MENU
    const char* nome;    // FUNCOES.NOME_FUNCAO, as the rights form lists it
    bool supervisor;     // a supervisor's function (cancellations, X/Z, settings); else an ordinary sale form
};

const std::vector<FuncaoPDV>& FuncoesPDV();

namespace direito {
inline constexpr const char* kAberturaCaixa = "PDV_L001";
inline constexpr const char* kLeituraX = "PDV_L002";
inline constexpr const char* kLMFReducao = "PDV_L003";
inline constexpr const char* kLMFPeriodo = "PDV_L004";
inline constexpr const char* kSangria = "PDV_L013";
inline constexpr const char* kSuprimento = "PDV_L014";
inline constexpr const char* kCancelaCupom = "PDV_L006";
inline constexpr const char* kReducaoZ = "PDV_L007";
inline constexpr const char* kRelUsuario = "PDV_RelatorioUsuario";
inline constexpr const char* kAdmTEF = "PDV_AdministraoTEF1";
inline constexpr const char* kHorarioVerao = "PDV_L009";
inline constexpr const char* kAliquota = "PDV_L011";
inline constexpr const char* kRelGerencial = "PDV_ProgRelGerencial";
inline constexpr const char* kVendas = "PDV_M001";
inline constexpr const char* kMesas = "PDV_A1";
inline constexpr const char* kSelfService = "PDV_SelfService1";
inline constexpr const char* kPEDLancamento = "PDV_M003";
inline constexpr const char* kPEDCancelamento = "PDV_M004";
inline constexpr const char* kGerenciadorNFCe = "PDV_G1";
inline constexpr const char* kPreVenda = "PDV_M006";
inline constexpr const char* kConsPreVenda = "PDV_M007";
inline constexpr const char* kOrdemServico = "PDV_M009";
inline constexpr const char* kConsOrdemServico = "PDV_M010";
inline constexpr const char* kOrcamento = "PDV_M012";
inline constexpr const char* kConsOrcamento = "PDV_M013";
inline constexpr const char* kResumoVendas = "PDV_C001";
inline constexpr const char* kConsVendas = "PDV_C1";
inline constexpr const char* kFrigobar = "PDV_PRO2";
inline constexpr const char* kCertificado = "PDV_C2";
inline constexpr const char* kConfigurador = "PDV_CFG1";
inline constexpr const char* kFechaVenda = "PDV_FechaVenda";
inline constexpr const char* kCancelaItem = "PDV_CancelaItem";
inline constexpr const char* kImportaVenda = "PDV_ImportaVenda";
inline constexpr const char* kReimprimeFicha = "PDV_ReimprimeFicha";
inline constexpr const char* kConsCheque = "PDV_ConsCheque";
}  // namespace direito

}  // namespace common

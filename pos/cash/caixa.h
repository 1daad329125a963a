#pragma once
// The cash-register day: opening, the cash position with withdrawals and
// supplies, the per-user report, the coin conference, the closing with the
// pre-sale conversion and the Z reduction, and the Z-reduction record.
#include "pos/core/impressora.h"
#include "pos/core/reducao_z.h"

#include <platform/sys/ini.h>

#include <string>
#include <vector>

namespace pos {

using platform::sys::Currency;
using platform::sys::TDateTime;

// "" when opened; otherwise the message shown ("Este Caixa já está Aberto",
// "Valor do suprimento não pode ser negativo", a failed opening).
// `confirma` answers "Deseja abrir o Caixa?".
std::string AbreCaixa(ContextoJanelas& dm, TFiscalECF& ecf, TDateTime data, TDateTime hora, Currency suprimento,
                      bool confirma = true);

struct LinhaCaixa {
    std::string DESCRICAO, TIPO;  // "Entradas", "Saidas", "Neutro"
    Currency VALOR;
};
struct PosicaoDoCaixa {
    std::vector<LinhaCaixa> linhas;
    Currency total;  // cash + supplies - withdrawals
};
PosicaoDoCaixa PosicaoCaixa(ContextoJanelas& dm, TDateTime dia);
// "" when the withdrawal may go; otherwise the message.
std::string ConfereValorSangria(Currency valor, Currency totalEmCaixa);
// Withdrawal on the printer, its SANGRIAS_ECF row and the voucher lines.
// A printer failure answers kFalhaSangriaECF, already shown by the printer
// procedure.
inline constexpr const char* kFalhaSangriaECF = "Falha na sangria da impressora";
// The printer withdrew but the row could not be written (rolled back).
inline constexpr const char* kErroGravaSangria = "Erro ao Gravar a Sangria";
std::string RegistraSangria(ContextoJanelas& dm, TFiscalECF& ecf, Currency valor, const std::string& obs,
                            std::vector<std::string>* comprovante = nullptr);
std::vector<std::string> ComprovanteSangriaSuprimento(bool sangria, Currency valor, int codUsu,
                                                      const std::string& nomeUsu, const std::string& obs);

struct RelatorioPorUsuario {
    std::vector<std::string> linhas;
    Currency dinheiro, suprimentos, sangrias, totalEmCaixa, totalVendas;
};
RelatorioPorUsuario RelatorioUsuario(ContextoJanelas& dm, int codUsu, const std::string& textoUsuario, TDateTime inicio,
                                     TDateTime fim);

// The sales summary of the signed-in user at this register (Resumo de Vendas).
struct LinhaResumo {
    int COD_FORMA = 0;
    std::string DESCRICAO, TIPO;
    Currency TOTAL;
};
struct ResumoDeVendas {
    std::vector<LinhaResumo> linhas;
    Currency total;                   // change ("TR"/"TV") subtracted; supply/withdrawal rows not counted
    std::vector<std::string> impresso;  // the 40-column printout
};
ResumoDeVendas ResumoVendas(ContextoJanelas& dm, TDateTime inicio, TDateTime fim, bool comSuprimento);

// Order tickets of a sale: one line of one ticket.
struct LinhaFicha {
    std::string PROD_DESCRICAO;
    Currency QUANT;
    int ITEM = 1;
};
struct ItemFicha {
    std::string descricao;
    Currency quant;
};
// Tickets of the items: one item of quantity 1 gives one ticket; otherwise
// separate tickets (one per whole unit, numbered over the sale) or one ticket
// with every item.
std::vector<std::vector<LinhaFicha>> FichasDaVenda(const std::vector<ItemFicha>& itens, bool separadas);
// True when the sale's tickets need the question "Imprimir FICHAS Separadamente?".
bool PerguntaFichasSeparadas(const std::vector<ItemFicha>& itens);
// "V" identified consumer, "N" the company's default customer, "C" another.
std::string ConsumidorIdentificado(const std::string& cnpjCliente, int codCliente, int clientePadrao);

struct EntradaConferencia {
    std::string descricao;
    char tipo = 'M';  // "D": amount x rate; otherwise amount / rate
    Currency valor, cotacao;
};
Currency SomaConferencia(const std::vector<EntradaConferencia>& entradas);

// The closing of the day: the ABRE_FECHA_CAIXA rows, the pre-sales (up to
// yesterday before the Z when closing on the movement day, up to two days
// before today after it otherwise), the open-accounts report and the Z.
// "" when done; the message of the first failure that stops it.
std::string FechaCaixa(ContextoJanelas& dm, TFiscalECF& ecf, TDateTime dataMovimento, TDateTime hora);
// Converts and cancels the open pre-sales dated up to `ate`: each becomes a
// coupon, issued and cancelled, with its sale row (already marked cancelled)
// through the hooks of `ecf.VendaPreVenda`.
void CancelarPreVenda(ContextoJanelas& dm, TFiscalECF& ecf, TDateTime ate);

}  // namespace pos

/*
 * Holds the boleto component's construction, its two-way link to a printer, title creation, the
 * payee checks, printing and the choice of a billing kind from a bank number. The payee checks are
 * passed on to the layout class the bank selector currently holds, so their outcome follows the
 * chosen bank. Printing needs a linked printer and a chosen bank before those checks run.
 */
#include "boleto/boleto.h"

#include <platform/sys/format.h>

#include "boleto/boletofc.h"

namespace boleto {

TOrviBoleto::TOrviBoleto()
    : cedente_(std::make_unique<TOrviCedente>(*this)), banco_(std::make_unique<TOrviBanco>(*this)) {}

// Titles are freed while every member still exists, and a printer that outlives the component is
// left with no pointer to it.
TOrviBoleto::~TOrviBoleto() {
    lista_.Clear();
    if (fc_ && fc_->boleto_ == this) fc_->boleto_ = nullptr;
}

void TOrviBoleto::SetOrviBoletoFC(TOrviBoletoFCClass* fc) {
    if (fc == fc_) return;
    if (fc_ && fc_->boleto_ == this) fc_->boleto_ = nullptr;
    fc_ = fc;
    if (fc_) {
        // A printer serves one component: linking P, held by A, to B clears A's fc_ before P
        // points to B. Passing null only unlinks.
        if (fc_->boleto_ && fc_->boleto_ != this) fc_->boleto_->fc_ = nullptr;
        fc_->boleto_ = this;
    }
}

TOrviTitulo& TOrviBoleto::CriarTituloNaLista() {
    TOrviTitulo& t = lista_.Emplace(*this);
    t.lidoNaLista_ = processamentoLeitura_ != 0;
    // Entries follow the order of creation during a read; the line index is the one
    // UltimaPassagem's iterator last stored.
    if (t.lidoNaLista_) linhasDosTitulos_.push_back(detail::tlLeitura.atual);
    return t;
}

void TOrviBoleto::ChecarDadosObrigatorios() {
    EhObrigatorioNomeBeneficiario();
    EhObrigatorioConta();
    EhObrigatorioContaDV();
    EhObrigatorioAgencia();
    EhObrigatorioAgenciaDV();
}

void TOrviBoleto::EhObrigatorioAgencia() { banco_->BancoClass().EhObrigatorioAgencia(); }
void TOrviBoleto::EhObrigatorioAgenciaDV() { banco_->BancoClass().EhObrigatorioAgenciaDV(); }
void TOrviBoleto::EhObrigatorioConta() { banco_->BancoClass().EhObrigatorioConta(); }
void TOrviBoleto::EhObrigatorioContaDV() { banco_->BancoClass().EhObrigatorioContaDV(); }
void TOrviBoleto::EhObrigatorioNomeBeneficiario() { banco_->BancoClass().EhObrigatorioNomeBeneficiario(); }

void TOrviBoleto::Imprimir() {
    if (!fc_) throw EOrviBoleto("Nenhum componente \"OrviBoletoFC\" associado");
    if (banco_->Numero() == 0) throw EOrviBoleto("Banco não definido, impossivel listar boleto");
    ChecarDadosObrigatorios();
    fc_->Imprimir();
}

TOrviTipoCobranca TOrviBoleto::GetTipoCobranca(int numeroBanco, const std::string& carteira) const {
    struct Row {
        int numero;
        TOrviTipoCobranca tipo;
    };
    static const Row kRows[] = {
        {1, cobBancoDoBrasil}, {3, cobBancoDaAmazonia}, {4, cobBancoDoNordeste}, {8, cobSantander},
        {33, cobSantander}, {353, cobSantander}, {21, cobBanestes}, {25, cobBancoAlfa}, {41, cobBanrisul},
        {47, cobBanese}, {70, cobBRB}, {77, cobBancoInter}, {84, cobUniprimeNortePR}, {85, cobBancoCECRED},
        {89, cobBancoCredisan}, {91, cobUnicredRS}, {97, cobCrediSIS}, {99, cobUniprime},
        {104, cobCaixaEconomica}, {107, cobBancoBocomBBM}, {133, cobBancoCresol}, {136, cobUnicredES},
        {174, cobBancoPefisa}, {208, cobBTGPactual}, {212, cobBancoOriginal}, {218, cobBS2},
        {224, cobBancoFibra}, {237, cobBradesco}, {246, cobBancoABCBrasil}, {274, cobMoneyPlus},
        {310, cobBancoVortx}, {322, cobBancoSulcredi}, {329, cobBancoQITechSCD}, {336, cobBancoC6},
        {341, cobItau}, {389, cobBancoMercantil}, {399, cobHSBC}, {403, cobBancoCora}, {422, cobBancoSafra},
        {457, cobBancoUY3}, {461, cobBancoAsaas}, {604, cobBancoIndustrialBrasil}, {633, cobBancoRendimento},
        {655, cobBancoVotorantim}, {707, cobDaycoval}, {745, cobCitiBank}, {748, cobSicred},
        {756, cobBancoob}};
    // These two numbers are shared by several kinds, so they stay out of kRows and carteira must
    // be an integer; for other banks it is ignored.
    if (numeroBanco == 637 || numeroBanco == 643) {
        int c = 0;
        if (!platform::sys::TryStrToInt(carteira, c))
            throw EOrviBoleto("'" + carteira + "' is not a valid integer value");
        if (numeroBanco == 643) return c == 9 ? cobBancoPineBradesco : cobBancoPine;
        // For 637, carteira 109 gives Itau's kind, 121 Sofisa's own and any other number
        // Santander's.
        if (c == 109) return cobBancoSofisaItau;
        return c == 121 ? cobBancoSofisa : cobBancoSofisaSantander;
    }
    for (const Row& r : kRows)
        if (r.numero == numeroBanco) return r.tipo;
    // An unlisted number throws instead of yielding cobNenhum.
    throw EOrviBoleto("Erro ao configurar o tipo de cobrança.\nNúmero do Banco inválido: " +
                      std::to_string(numeroBanco));
}

}  // namespace boleto

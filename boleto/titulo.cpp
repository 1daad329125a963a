#include "boleto/titulo.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ostream>
#include <utility>

#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include "boleto/boleto.h"
#include "boleto/boletofc.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
namespace sys = platform::sys;
using namespace detail;

namespace {

bool DiaUtil(TDateTime d) {
    const int w = sys::DayOfWeek(d);
    return w != 1 && w != 7;
}

TDateTime ProximoDiaUtil(TDateTime d) {
    while (!DiaUtil(d)) d = sys::IncDay(d, 1);
    return d;
}

// A return's nosso número as its layout allows it: digits, blanks before them
// and after them; with the check digit read, a letter as that last character
// (Bradesco's "P", Banco do Brasil's "X"). In a CNAB 400 field of the number's
// width (`largura`) a zero-filled number followed by a blank lost its last
// digit (what is left would name another title), unless the blank is the
// check digit a reader asks for and the file leaves out; CNAB 240's field is
// alphanumeric, a shorter number left-aligned and blank-filled.
bool NossoNumeroDoRetorno(std::string_view v, bool comDigito, int largura, bool c400) {
    const std::size_t ini = v.find_first_not_of(' ');
    if (ini == std::string_view::npos) return false;
    const std::size_t fim = v.find_last_not_of(' '), depois = v.size() - fim - 1;
    if (c400 && depois > 0 && v[ini] == '0' && static_cast<int>(v.size()) <= largura && !(comDigito && depois == 1))
        return false;
    v = v.substr(ini, fim - ini + 1);
    if (comDigito && v.size() > 1 && v.back() >= 'A' && v.back() <= 'Z') v.remove_suffix(1);
    return SoAlgarismos(v);
}

// A payer's document as a return carries it: digits, or the letters of a CNPJ
// of letters and digits before its two check digits; blanks only around it.
bool DocumentoDoRetorno(std::string_view v) {
    v = TrimView(v);
    if (v.empty()) return true;
    for (const char ch : v)
        if (!((ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z'))) return false;
    return v.size() >= 2 && SoAlgarismos(v.substr(v.size() - 2));
}

}  // namespace

void TOrviTextoCurto::assign(std::string_view texto) {
    if (texto.size() <= kCurto) {
        // The text may be this object's own: move it before freeing.
        char copia[kCurto + 1];
        if (!texto.empty()) std::memcpy(copia, texto.data(), texto.size());
        if (Longo()) delete[] Dados();
        std::memcpy(buf_, copia, texto.size());
        buf_[texto.size()] = '\0';
        buf_[kTam] = static_cast<char>(texto.size());
        return;
    }
    char* dados = new char[texto.size() + 1];
    std::memcpy(dados, texto.data(), texto.size());
    dados[texto.size()] = '\0';
    if (Longo()) delete[] Dados();
    SetLongo(dados, texto.size());
}

std::ostream& operator<<(std::ostream& out, const TOrviTextoCurto& t) { return out << t.view(); }

void TOrviOcorrencia::DefinirCodigoRetorno(int codigo) {
    codigoRetorno_ = codigo;
    tipoRetorno_ = Tipo;
}

std::string TOrviOcorrencia::CodigoRetorno() const {
    return codigoRetorno_ >= 0 && Tipo == tipoRetorno_ ? IntDigits(codigoRetorno_, 2) : std::string();
}

std::string TOrviOcorrencia::Descricao() const {
    const std::string codigo = CodigoRetorno();
    if (codigo.empty()) return owner_->OrviBoleto().Banco().TipoOcorrenciaToDescricao(Tipo);
    const std::string texto = owner_->OrviBoleto().Banco().BancoClass().CodOcorrenciaToDescricao(codigoRetorno_);
    return texto.empty() ? codigo + "-Ocorrência desconhecida" : texto;
}

std::string TOrviOcorrencia::CodigoBanco() const {
    const std::string codigo = CodigoRetorno();
    return codigo.empty() ? owner_->OrviBoleto().Banco().TipoOcorrenciaToCod(Tipo) : codigo;
}

TOrviTitulo::TOrviTitulo(TOrviBoleto& boleto) : OcorrenciaOriginal(*this), boleto_(&boleto) {
    // Fixes the bank's text now, as the title's own would have been.
    boleto.Banco().LocalPagamento();
    DataProcessamento = boleto.ProcessamentoLeitura() != 0 ? boleto.ProcessamentoLeitura() : sys::Now();
    CarteiraEnvio = boleto.Cedente().ResponEmissao != tbCliEmite ? tceBanco : tceCedente;
    CaracTitulo = boleto.Cedente().CaracTitulo;
}

std::string TOrviTitulo::NossoNumero() const {
    if (nossoNumeroAguardaCarteira_) return nossoNumero_;
    const int n = boleto_->Banco().CalcularTamMaximoNossoNumero(carteira_, nossoNumero_, boleto_->Cedente().Convenio);
    const std::string& web = RetornoWeb().DadosRet.TituloRet.NossoNumero;
    // With a width of 0 an empty number is "n zeros" too.
    const bool zero = nossoNumero_ == "0" || (nossoNumero_.size() == static_cast<std::size_t>(std::max(n, 0)) &&
                                              nossoNumero_.find_first_not_of('0') == std::string::npos);
    if (zero && !web.empty()) return web;
    return nossoNumero_;
}

void TOrviTitulo::SetNossoNumero(std::string_view value) {
    // A return's number is digits already, most often of the bank's width: one
    // string, moved into place (the caller may pass a view into its line).
    const bool soDigitos = std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
    // A return's blank number (trimmed by some readers to nothing) would be padded into a number of
    // zeros and match whatever title carries it.
    if ((value.empty() || !soDigitos) && detail::LendoRetorno()) {
        if (detail::SoBrancos(value)) detail::RecusarCampo(value, "nosso número", "em branco");
        // A letter or a blank among its digits is no number: what is left of them would name another title.
        if (!NossoNumeroDoRetorno(value, boleto_->LerNossoNumeroCompleto, boleto_->Banco().TamanhoMaximoNossoNum(),
                                  boleto_->LayoutRemessa == c400))
            detail::RecusarTrecho(value, "nosso número", "não é numérico");
    }
    std::string digits = soDigitos ? std::string(value) : DigitsOnly(value);
    int n = 0;
    if (carteira_.empty()) {
        // Banks that size the number by the carteira refuse it without one: the digits wait for
        // the carteira (SetCarteira sizes them), so callers may fill the title in either order.
        try {
            n = boleto_->Banco().CalcularTamMaximoNossoNumero(carteira_, digits, boleto_->Cedente().Convenio);
        } catch (const std::exception&) {
            nossoNumero_ = std::move(digits);
            nossoNumeroAguardaCarteira_ = true;
            return;
        }
    } else {
        n = boleto_->Banco().CalcularTamMaximoNossoNumero(carteira_, digits, boleto_->Cedente().Convenio);
    }
    nossoNumeroAguardaCarteira_ = false;
    if (static_cast<int>(digits.size()) > n) {
        // A return's number may carry its check digit: kept as the bank sent it.
        if (boleto_->ProcessamentoLeitura() == 0)
            throw EOrviBoleto("Tamanho Máximo do Nosso Número é: " + std::to_string(n));
        nossoNumero_ = std::move(digits);
        return;
    }
    if (static_cast<int>(digits.size()) == n) nossoNumero_ = std::move(digits);
    else nossoNumero_ = ZeroLeft(digits, static_cast<std::size_t>(n));
}

void TOrviTitulo::SetCarteira(std::string_view value) {
    if (value == carteira_) return;
    carteira_ = value;
    const std::size_t n = static_cast<std::size_t>(boleto_->Banco().TamanhoCarteira());
    // Digits already of the bank's width, as a return's field is, stay as they are.
    const bool largura = value.size() == n &&
                         std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!largura) {
        // A number wider than the bank's carteira stays whole: cut, it would name another carteira.
        const std::int64_t v = ToInt(value, 0);
        if (v > 0 && (n == 0 || std::to_string(v).size() <= n)) carteira_ = IntDigits(v, n);
    }
    if (nossoNumeroAguardaCarteira_ && !carteira_.empty()) SetNossoNumero(std::string(nossoNumero_));
}

void TOrviTitulo::SetCodigoMora(const std::string& value) {
    if (value == RemessaLida().codigoMora) return;
    // An empty value never "occurs" in the accepted codes, so a set code cannot be cleared.
    if (value.empty() || boleto_->Banco().CodigosMoraAceitos().find(value) == std::string::npos)
        throw EOrviBoleto("Código de Mora/Juros informado não é permitido para este banco!");
    Remessa().codigoMora = value;
}

void TOrviTitulo::SetCodigoGeracao(const std::string& value) {
    if (value == RemessaLida().codigoGeracao) return;
    const bool bancoEmite = Length(value) == 3 && boleto_->Cedente().ResponEmissao == tbBancoEmite;
    if (!bancoEmite && (value.empty() || boleto_->Banco().CodigosGeracaoAceitos().find(value) == std::string::npos))
        throw EOrviBoleto("Código de Geração Inválido!");
    Remessa().codigoGeracao = value;
}

void TOrviTitulo::SetValorDocumento(Currency value) {
    // A return's amount has two decimals already.
    valorDocumento_ = value.Raw() % 100 == 0 ? value : value.RoundHalfEven(2);
}

bool TOrviTitulo::CarnetPrinter() const {
    const TOrviBoletoFCClass* fc = boleto_->OrviBoletoFC();
    return fc && fc->LayOut == lCarne;
}

void TOrviTitulo::SetParcela(int value) {
    if (CarnetPrinter() && value > totalParcelas_)
        throw EOrviBoleto("Numero da Parcela Atual deve ser menor que o Total de Parcelas do Carnê");
    parcela_ = value;
}

void TOrviTitulo::SetTotalParcelas(int value) {
    if (CarnetPrinter() && value < parcela_)
        throw EOrviBoleto("Numero da Parcela Atual deve ser menor ou igual o Total de Parcelas do Carnê");
    totalParcelas_ = value;
}

TOrviBoletoPIXQRCode& TOrviTitulo::QrCode() {
    std::unique_ptr<TOrviBoletoPIXQRCode>& qrCode_ = G().qrCode_;
    if (!qrCode_) qrCode_ = std::make_unique<TOrviBoletoPIXQRCode>();
    if (qrCode_->emv.empty()) {
        const TOrviBoletoTituloRet& ret = std::as_const(*this).RetornoWeb().DadosRet.TituloRet;
        qrCode_->emv = ret.EMV;
        qrCode_->url = ret.URL;
        qrCode_->txId = ret.TxId;
    }
    return *qrCode_;
}

void TOrviTitulo::Recompute(DatePair& p) const {
    if (vencimento_ <= 0) return;
    if (p.data <= 0 && p.dias > 0) {
        if (p.tipo == diCorridos) {
            p.data = sys::IncDay(vencimento_, p.dias);
        } else {
            TDateTime d = vencimento_;
            for (int i = 0; i < p.dias; ++i) d = ProximoDiaUtil(sys::IncDay(d, 1));
            p.data = d;
        }
    } else if (p.data > 0) {
        if (p.tipo == diCorridos) {
            p.dias = WholeDays(vencimento_, p.data);
        } else {
            int n = 0;
            for (TDateTime d = std::trunc(vencimento_) + 1; d <= std::trunc(p.data); d += 1)
                if (DiaUtil(d)) ++n;
            p.dias = n;
        }
    }
}

void TOrviTitulo::SetVencimento(TDateTime value) {
    if (value == vencimento_) return;
    vencimento_ = value;
    if (!grupos_ || !grupos_->remessa_) return;  // no protest or negativation set
    const std::unique_ptr<DadosRemessa>& remessa_ = grupos_->remessa_;
    Recompute(remessa_->protesto);
    Recompute(remessa_->negativacao);
}

void TOrviTitulo::SetPairDate(DatePair& p, TDateTime value) {
    if (p.tipo == diUteis && value > 0) value = ProximoDiaUtil(value);
    if (value == p.data) return;
    p.data = value;
    p.dias = 0;
    Recompute(p);
}

void TOrviTitulo::SetPairDays(DatePair& p, int value) {
    if (value == p.dias) return;
    p.dias = value;
    p.data = 0;
    Recompute(p);
}

void TOrviTitulo::SetPairType(DatePair& p, TOrviTipoDiasIntrucao value) {
    if (value == p.tipo) return;
    p.tipo = value;
    if (p.dias > 0) p.data = 0;
    Recompute(p);
}

void TOrviTitulo::SetDataProtesto(TDateTime v) { SetPairDate(Remessa().protesto, v); }
void TOrviTitulo::SetDiasDeProtesto(int v) { SetPairDays(Remessa().protesto, v); }
void TOrviTitulo::SetTipoDiasProtesto(TOrviTipoDiasIntrucao v) { SetPairType(Remessa().protesto, v); }
void TOrviTitulo::SetDataNegativacao(TDateTime v) { SetPairDate(Remessa().negativacao, v); }
void TOrviTitulo::SetDiasDeNegativacao(int v) { SetPairDays(Remessa().negativacao, v); }
void TOrviTitulo::SetTipoDiasNegativacao(TOrviTipoDiasIntrucao v) { SetPairType(Remessa().negativacao, v); }

void TOrviTitulo::SacadoDoLido() const {
    sacado_ = std::make_unique<TOrviSacado>();
    if (!sacadoLido_) return;
    const char* p = sacadoLido_;
    const auto nCnpj = static_cast<unsigned char>(p[1]), nNome = static_cast<unsigned char>(p[2]);
    sacado_->Pessoa = static_cast<TOrviPessoa>(p[0]);
    sacado_->CNPJCPF.assign(p + 4, nCnpj);
    sacado_->NomeSacado.assign(p + 4 + nCnpj, nNome);
    sacado_->NomeSacado.append(static_cast<unsigned char>(p[3]), ' ');
    SoltarLido();
}

TOrviSacado& TOrviTitulo::Sacado() {
    if (!sacado_) SacadoDoLido();
    return *sacado_;
}

const TOrviSacado& TOrviTitulo::Sacado() const {
    static const TOrviSacado kNenhum;
    if (!sacado_ && sacadoLido_) SacadoDoLido();
    return sacado_ ? *sacado_ : kNenhum;
}

void TOrviTitulo::SacadoDoRetorno(TOrviPessoa pessoa, std::string_view cnpjcpf, std::string_view nome) {
    if (detail::LendoRetorno() && !DocumentoDoRetorno(cnpjcpf))
        detail::RecusarTrecho(TrimView(cnpjcpf), "documento do pagador", "não é um CPF ou CNPJ");
    if (sacado_ || cnpjcpf.size() > 255 || nome.size() > 255) {
        TOrviSacado& s = Sacado();
        s.Pessoa = pessoa;
        s.CNPJCPF.assign(cnpjcpf);
        s.NomeSacado.assign(nome);
        return;
    }
    // One block instead of a payer of two dozen strings per title of a return:
    // kind, the lengths, the count of blanks that pad the name (a fixed-width
    // field's, kept as a count), the document and the rest of the name.
    std::size_t brancos = 0;
    while (brancos < nome.size() && nome[nome.size() - 1 - brancos] == ' ') ++brancos;
    nome.remove_suffix(brancos);
    SoltarLido();
    const std::size_t n = 4 + cnpjcpf.size() + nome.size();
    // A title made during this read lives in its list: the block goes with the list's bytes.
    if (lidoNaLista_ && boleto_->ProcessamentoLeitura() != 0) {
        sacadoLido_ = boleto_->ListadeBoletos().Bytes(n);
        sacadoDaLista_ = true;
    } else {
        sacadoLido_ = new char[n];
    }
    char* p = sacadoLido_;
    p[0] = static_cast<char>(pessoa);
    p[1] = static_cast<char>(cnpjcpf.size());
    p[2] = static_cast<char>(nome.size());
    p[3] = static_cast<char>(brancos);
    // An empty view may have no data pointer: memcpy from null is undefined even for 0 bytes.
    if (!cnpjcpf.empty()) std::memcpy(p + 4, cnpjcpf.data(), cnpjcpf.size());
    if (!nome.empty()) std::memcpy(p + 4 + cnpjcpf.size(), nome.data(), nome.size());
}

TOrviTitulo::DadosRemessa& TOrviTitulo::Remessa() {
    std::unique_ptr<DadosRemessa>& remessa_ = G().remessa_;
    if (!remessa_) remessa_ = std::make_unique<DadosRemessa>();
    return *remessa_;
}

const TOrviTitulo::DadosRemessa& TOrviTitulo::RemessaLida() const {
    const DadosRemessa* remessa_ = grupos_ ? grupos_->remessa_.get() : nullptr;
    static const DadosRemessa kNenhuma;
    return remessa_ ? *remessa_ : kNenhuma;
}

TOrviTituloImpressao& TOrviTitulo::Impressao() {
    std::unique_ptr<TOrviTituloImpressao>& impressao_ = G().impressao_;
    if (!impressao_) {
        impressao_ = std::make_unique<TOrviTituloImpressao>();
        impressao_->LocalPagamento = boleto_->Banco().LocalPagamento();
    }
    return *impressao_;
}

const TOrviTituloImpressao& TOrviTitulo::ImpressaoLida() const {
    const TOrviTituloImpressao* impressao_ = grupos_ ? grupos_->impressao_.get() : nullptr;
    static const TOrviTituloImpressao kNenhuma;
    return impressao_ ? *impressao_ : kNenhuma;
}

namespace {

constexpr std::string_view kCorrespondente = "0123456789 -./";
constexpr std::size_t kCorrespondenteMax = 14;  // 4 bits each under the length's 4

}  // namespace

std::string TOrviTitulo::NossoNumeroCorrespondente() const {
    const std::size_t n = static_cast<std::size_t>(correspondente_ >> 60);
    if (n == 0) return grupos_ ? grupos_->nossoNumeroCorrespondente_ : std::string();
    std::string r(n, ' ');
    for (std::size_t i = 0; i < n; ++i) r[i] = kCorrespondente[(correspondente_ >> (4 * i)) & 0xF];
    return r;
}

void TOrviTitulo::SetNossoNumeroCorrespondente(std::string_view value) {
    std::uint64_t v = 0;
    bool cabe = !value.empty() && value.size() <= kCorrespondenteMax;
    for (std::size_t i = 0; cabe && i < value.size(); ++i) {
        const std::size_t k = kCorrespondente.find(value[i]);
        cabe = k != std::string_view::npos;
        v |= static_cast<std::uint64_t>(k) << (4 * i);
    }
    if (cabe) {
        correspondente_ = v | (static_cast<std::uint64_t>(value.size()) << 60);
        if (grupos_) grupos_->nossoNumeroCorrespondente_.clear();
        return;
    }
    correspondente_ = 0;
    if (!value.empty() || grupos_) G().nossoNumeroCorrespondente_.assign(value);
}

const std::string& TOrviTitulo::LocalPagamento() const {
    const TOrviTituloImpressao* impressao_ = grupos_ ? grupos_->impressao_.get() : nullptr;
    return impressao_ ? impressao_->LocalPagamento : boleto_->Banco().LocalPagamento();
}

TOrviTituloCondicoes& TOrviTitulo::Condicoes() {
    std::unique_ptr<TOrviTituloCondicoes>& condicoes_ = G().condicoes_;
    if (!condicoes_) condicoes_ = std::make_unique<TOrviTituloCondicoes>();
    return *condicoes_;
}

const TOrviTituloCondicoes& TOrviTitulo::CondicoesLidas() const {
    const TOrviTituloCondicoes* condicoes_ = grupos_ ? grupos_->condicoes_.get() : nullptr;
    static const TOrviTituloCondicoes kNenhuma;
    return condicoes_ ? *condicoes_ : kNenhuma;
}

TOrviBoletoRetornoWS& TOrviTitulo::RetornoWeb() {
    std::unique_ptr<TOrviBoletoRetornoWS>& retornoWeb_ = G().retornoWeb_;
    if (!retornoWeb_) retornoWeb_ = std::make_unique<TOrviBoletoRetornoWS>();
    return *retornoWeb_;
}

const TOrviBoletoRetornoWS& TOrviTitulo::RetornoWeb() const {
    const TOrviBoletoRetornoWS* retornoWeb_ = grupos_ ? grupos_->retornoWeb_.get() : nullptr;
    static const TOrviBoletoRetornoWS kNenhum;
    return retornoWeb_ ? *retornoWeb_ : kNenhum;
}

}  // namespace boleto

/*
 * Gives the component one fixed object for bank-dependent work while the layout behind it can be
 * swapped. Reads and operations go to the layout held at that moment, and that layout reaches the
 * boleto and its payee back through this object. Values written by the layout setters live in the
 * layout itself, so a change of kind drops them: choose TipoCobranca first, then adjust sizes and
 * versions. The payment location is the exception, as it is cached here and survives a change when
 * the user wrote it.
 */
#pragma once
// TOrviBanco: the component's bank selector. It holds exactly one layout object
// and forwards the layout's properties and operations; writing TipoCobranca is
// the layout factory (the old layout is replaced by one of the kind's class).
#include <memory>
#include <string>

#include "boleto/bancoclass.h"
#include "boleto/types.h"

namespace boleto {

class TOrviBoleto;

// Can be neither copied nor moved: the unique_ptr member rules out copying, and the declared
// destructor suppresses the implicit move. Layouts keep the address of this object, so it has to
// stay where it was built.
class TOrviBanco {
public:
    // Builds the cobNenhum layout while this object is still under construction. Members
    // initialise in declaration order, so owner_ is set by then but localPagamento_ is not: a
    // layout's constructor must not ask for LocalPagamento().
    explicit TOrviBanco(TOrviBoleto& owner);
    ~TOrviBanco();

    TOrviBoleto& OrviBoleto() const { return *owner_; }
    // The reference, like the strings and lists returned by the getters below, belongs to the
    // current layout and dangles once SetTipoCobranca or UsarLayout replaces it.
    TOrviBancoClass& BancoClass() const { return *layout_; }

    int Numero() const { return layout_->Numero(); }
    int Digito() const { return layout_->Digito(); }
    const std::string& Nome() const { return layout_->Nome(); }
    int NumeroCorrespondente() const { return layout_->NumeroCorrespondente(); }
    int TamanhoMaximoNossoNum() const { return layout_->TamanhoMaximoNossoNum(); }
    void SetTamanhoMaximoNossoNum(int v) { layout_->fpTamanhoMaximoNossoNum = v; }
    int LayoutVersaoArquivo() const { return layout_->LayoutVersaoArquivo(); }
    void SetLayoutVersaoArquivo(int v) { layout_->fpLayoutVersaoArquivo = v; }
    int LayoutVersaoLote() const { return layout_->LayoutVersaoLote(); }
    void SetLayoutVersaoLote(int v) { layout_->fpLayoutVersaoLote = v; }
    int CasasDecimaisMoraJuros() const { return layout_->CasasDecimaisMoraJuros(); }
    void SetCasasDecimaisMoraJuros(int v) { layout_->fpCasasDecimaisMoraJuros = v; }
    const std::string& DensidadeGravacao() const { return layout_->DensidadeGravacao(); }
    void SetDensidadeGravacao(const std::string& v) { layout_->fpDensidadeGravacao = v; }
    const TStringList& OrientacoesBanco() const { return layout_->fpOrientacoesBanco; }
    void SetOrientacoesBanco(const TStringList& lines) { layout_->fpOrientacoesBanco = lines; }
    int TamanhoAgencia() const { return layout_->TamanhoAgencia(); }
    int TamanhoConta() const { return layout_->TamanhoConta(); }
    int TamanhoCarteira() const { return layout_->TamanhoCarteira(); }
    int TamanhoNumeroDocumento() const { return layout_->TamanhoNumeroDocumento(); }
    const std::string& CodigosMoraAceitos() const { return layout_->CodigosMoraAceitos(); }
    const std::string& CodigosGeracaoAceitos() const { return layout_->CodigosGeracaoAceitos(); }

    // The cached text, filled from the layout when empty.
    const std::string& LocalPagamento();
    // Makes the existing titles settle on the current text before it changes, then stores the new
    // one without trailing blanks. A blank value empties the cache, so the next read brings back
    // the layout's default.
    void SetLocalPagamento(const std::string& v);

    TOrviTipoCobranca TipoCobranca() const { return tipo_; }
    // Returns at once when the kind is unchanged, so a layout installed through UsarLayout stays
    // in place if its kind is set again. OnQuandoAlterarBanco runs last, when both the layout and
    // the kind are already the new ones.
    void SetTipoCobranca(TOrviTipoCobranca tipo);
    // Installs a layout built outside the factory (examples and tests of a
    // layout under construction); TipoCobranca is left as it is.
    void UsarLayout(std::unique_ptr<TOrviBancoClass> layout) { layout_ = std::move(layout); }

    std::string CIP;

    // Forwarding operations.
    std::string TipoOcorrenciaToDescricao(TOrviTipoOcorrencia t) { return layout_->TipoOcorrenciaToDescricao(t); }
    std::string TipoOcorrenciaToCod(TOrviTipoOcorrencia t) { return layout_->TipoOcorrenciaToCod(t); }
    std::string CompOcorrenciaOutrosDadosToDescricao(TOrviComplementoOcorrenciaOutrosDados c) {
        return layout_->CompOcorrenciaOutrosDadosToDescricao(c);
    }
    std::string CompOcorrenciaOutrosDadosToCodigo(TOrviComplementoOcorrenciaOutrosDados c) {
        return layout_->CompOcorrenciaOutrosDadosToCodigo(c);
    }
    std::string CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia t, int codigo) {
        return layout_->CodMotivoRejeicaoToDescricao(t, codigo);
    }
    int CalcularTamMaximoNossoNumero(const std::string& carteira, const std::string& nossoNumero,
                                     const std::string& convenio) {
        return layout_->CalcularTamMaximoNossoNumero(carteira, nossoNumero, convenio);
    }
    std::string MontarCampoCarteira(const TOrviTitulo& t) { return layout_->MontarCampoCarteira(t); }
    std::string MontarCampoNossoNumero(const TOrviTitulo& t) { return layout_->MontarCampoNossoNumero(t); }
    // Not a plain forward: it checks the title's value first, then raises EOrviBoleto unless the
    // layout's result is exactly 44 digits.
    std::string MontarCodigoBarras(const TOrviTitulo& t);
    std::string MontarLinhaDigitavel(const std::string& cb, const TOrviTitulo& t) {
        return layout_->MontarLinhaDigitavel(cb, t);
    }
    std::string MontarCampoCodigoCedente(const TOrviTitulo& t) { return layout_->MontarCampoCodigoCedente(t); }
    void GerarRegistroHeader400(int n, TStringList& r) { layout_->GerarRegistroHeader400(n, r); }
    std::string GerarRegistroHeader240(int n) { return layout_->GerarRegistroHeader240(n); }
    void GerarRegistroTransacao400(TOrviTitulo& t, TStringList& r) { layout_->GerarRegistroTransacao400(t, r); }
    std::string GerarRegistroTransacao240(TOrviTitulo& t) { return layout_->GerarRegistroTransacao240(t); }
    void GerarRegistroTrailler400(TStringList& r) { layout_->GerarRegistroTrailler400(r); }
    std::string GerarRegistroTrailler240(TStringList& r) { return layout_->GerarRegistroTrailler240(r); }
    // The list of lines is a temporary that ends with this call, so a layout must not keep a
    // reference to it.
    void LerRetorno400(const TStringList& r) { layout_->LerRetorno400(TLinhasRetorno(r.begin(), r.end())); }
    void LerRetorno240(const TStringList& r) { layout_->LerRetorno240(TLinhasRetorno(r.begin(), r.end())); }
    // The component's own read: the lines as views into the file's text.
    void LerRetorno400Linhas(const TLinhasRetorno& r) { layout_->LerRetorno400(r); }
    void LerRetorno240Linhas(const TLinhasRetorno& r) { layout_->LerRetorno240(r); }
    std::string CalcularNomeArquivoRemessa() { return layout_->CalcularNomeArquivoRemessa(); }

private:
    // Titles created under the current text keep it when it changes.
    void FixarLocalPagamentoDosTitulos();

    // Not owned. It comes from a reference and is not reassigned, so it needs no null check, but
    // the boleto must outlive this object.
    TOrviBoleto* owner_;
    TOrviTipoCobranca tipo_ = cobNenhum;
    // Forwards dereference this without a check, so it must hold an object at all times, including
    // whatever is passed to UsarLayout.
    std::unique_ptr<TOrviBancoClass> layout_;
    // Empty means "not filled yet", so an empty location text cannot be kept as a value of its
    // own.
    std::string localPagamento_;
};

// The layout object of a kind (TOrviBancoClass itself for cobNenhum).
std::unique_ptr<TOrviBancoClass> CriarBancoClass(TOrviTipoCobranca tipo, TOrviBanco& owner);

}  // namespace boleto

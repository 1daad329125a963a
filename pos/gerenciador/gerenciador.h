#pragma once
// The NFC-e manager (TfrmGerenciador) and the pending sends
// (TfEnvioPendentes) without their windows: the list of the station's
// NFC-e, consultation, resend, cancellation, voiding, recovery from stored
// XML, printing, the month's export, the sequence change and the
// placeholder sales for voiding.
#include "pos/core/nfce.h"
#include "pos/contabil/contabil.h"
#include "pos/contabil/estacao_nfce.h"
#include "pos/sale/fiscal.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace pos::gerenciador {

// One row of the list (QNFce).
struct LinhaNFCe {
    platform::sys::TDateTime DATA_VEN = 0, DATA_HORA_VEN = 0;
    int INUTILIZADA = 0, COD_VEN = 0, NFCE_SERIE = 0, NFCE_NUM = 0, OFFLINE = 0;
    bool ChaveNula = true;
    std::string NOME_CLI, NOME_TPV, NFCE_CANCELADA, CHAVE_NFCE, NFCE_PROTOCOLO, XMOTIVONFCE;
    Currency TOTAL_VEN;
};

// The rows of a list, read from their query as they are asked for: an index
// reads up to it, `size`, `Todas` and a walk to the end read them all. Rows
// read stay where they are (references to them outlive later reads); copies
// share the same rows.
class ListaNFCe {
public:
    // Writes the next row; false when none is left.
    using Fonte = std::function<bool(LinhaNFCe&)>;
    ListaNFCe() = default;
    ListaNFCe(std::vector<LinhaNFCe> linhas);  // every row at hand
    explicit ListaNFCe(Fonte fonte);

    std::size_t size() const;  // reads every row
    bool empty() const;        // reads the first row at most
    const LinhaNFCe& operator[](std::size_t i) const;  // std::out_of_range past the last row
    const LinhaNFCe* Ate(std::size_t i) const;          // null past the last row
    std::size_t Lidas() const;
    bool TodasLidas() const;
    std::vector<LinhaNFCe> Todas() const;  // a copy of every row
    void clear() { *this = ListaNFCe(); }

    class const_iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = LinhaNFCe;
        using difference_type = std::ptrdiff_t;
        using pointer = const LinhaNFCe*;
        using reference = const LinhaNFCe&;
        const_iterator() = default;
        const_iterator(const ListaNFCe* l, std::size_t i) : l_(l), i_(i) {}
        reference operator*() const { return *l_->Ate(i_); }
        pointer operator->() const { return l_->Ate(i_); }
        const_iterator& operator++() {
            ++i_;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator t = *this;
            ++i_;
            return t;
        }
        bool operator==(const const_iterator& o) const { return Fim() == o.Fim() && (Fim() || i_ == o.i_); }

    private:
        bool Fim() const { return !l_ || !l_->Ate(i_); }
        const ListaNFCe* l_ = nullptr;
        std::size_t i_ = 0;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {}; }

private:
    struct Estado {
        std::deque<LinhaNFCe> linhas;
        Fonte fonte;
    };
    // Reads until `n` rows are read or none is left.
    void LeAte(std::size_t n) const;
    std::shared_ptr<Estado> e_ = std::make_shared<Estado>();
};

inline constexpr const char* kLancamentoInutilizacao = "LANCAMENTO PARA INUTILIZACAO";
inline constexpr const char* kSemInternet = "Operação indisponível, o computador está sem internet!";
// The justifications sent to the authority (the cancellation's has a
// no-break space between COM and ERROS).
inline constexpr const char* kJustificativaCancelamento = "CANCELAMENTO DE NOTA FISCAL ELETRONICA COM\xC2\xA0" "ERROS";
inline constexpr const char* kJustificativaInutilizacao = "NUMERACAO INUTILIZADA POR FALHA NA SEQUENCIA ";
// The bounds of an event's justification, in characters.
inline constexpr std::size_t kJustificativaMinima = 15, kJustificativaMaxima = 255;
// Characters (not bytes) of a UTF-8 text.
std::size_t Caracteres(const std::string& texto);

// The picture of a row's state column.
enum class EstadoNFCe { Inutilizada, Offline, Cancelada, Enviada, Pendente };
EstadoNFCe EstadoDaLinha(const LinhaNFCe& l);

// The numbers of a typed range ("001, 003, 006"); pieces that are not
// whole numbers are left out.
std::vector<int> NumerosDaFaixa(const std::string& texto);

// "Status NFCe : " + message + "(" + code + ")" of the service status, or
// "ERRO NFCe: " + error; `tipo` is "INFO" or "ERRO".
std::string ConsultaStatusServico(fiscal::nfe::TOrviNFe& nfce, std::string& tipo);

// What the manager and the pending form share: the component, the folders,
// the messages and the flows of voiding and recovery.
class TOperacoesNFCe {
public:
    TOperacoesNFCe(TDM& dm, fiscal::nfe::TOrviNFe& nfce, TProcedimentosFiscais& fiscal, contabil::TQuorvela& lib);
    virtual ~TOperacoesNFCe() = default;

    // The manager's filter reads its rows as they are wanted (the window's first page first).
    ListaNFCe Lista;
    int Atual = 0;
    const LinhaNFCe* Linha() const;
    // The objects it works with.
    TDM& Dm() const { return dm_; }
    fiscal::nfe::TOrviNFe& NFCe() const { return nfce_; }
    TProcedimentosFiscais& Fiscal() const { return fiscal_; }

    // MensagemDialogo (a plain message has an empty title and kind).
    std::function<void(const std::string& texto, const std::string& titulo, const std::string& tipo)> Mensagem;
    std::function<bool()> TemInternet = [] { return true; };
    // TDM.ConfiguraNFCe; tests configure the component themselves.
    std::function<void()> Configura;
    // The pause between files of a recovery.
    std::function<void(unsigned ms)> Pausa;
    // Pending window messages, between the rows of a long walk.
    std::function<void()> ProcessaMensagens;
    // The wait window during a recovery's folder search ("" hides it).
    std::function<void(const std::string& texto)> Aguarde;
    PastasNFCe pastas;

    // Authorised XML of a row: the component's folder for the sale date + key + "-nfe.xml".
    std::string XmlAutorizada(const LinhaNFCe& l);
    // Folder of sent-and-returned files of a row ("000" series + "00000" number).
    std::string PastaRecuperacao(const LinhaNFCe& l) const;

    // Voiding of the current row's number; true when the row was marked voided.
    bool Inutilizar();
    // Recovery: a chosen file (right button) or the row's folder (left button).
    // False when nothing was recovered.
    bool RecuperarArquivo(const std::string& arquivo);
    bool RecuperarPasta();
    // The row a recovery works on (the manager also needs the connection); null after the
    // message. Asked before the file dialog of the right button opens.
    const LinhaNFCe* LinhaRecuperacao();

    virtual void Recarrega() = 0;

protected:
    // Examination of one file; the status answered (0 on failure to read).
    int Examina(const std::string& arquivo, int codVen, std::string& motivo);
    // A cancellation the authority holds, made here or found by a consultation, one way
    // for both: the items' stock back and the sale and its items marked in one unit of
    // work (`colunas`, ", NAME = :PARAM" pairs bound by `liga`, are written with them);
    // then a sale not marked before leaves the printer's day, so the X and the Z count
    // it among the cancellations. True when the sale was not marked before.
    bool MarcaCancelada(int codVen, const std::string& motivo, const std::string& colunas = "",
                        const std::function<void(platform::db::Query&)>& liga = {});
    void Msg(const std::string& t, const std::string& titulo = "", const std::string& tipo = "");
    // Sends a row's document again; once the authority authorised it, what the
    // till would have done: the DANFCe of a document not printed in contingency,
    // and the printer's coupon of that sale, left open by the refusal, closed.
    void EnviaDeNovo(const LinhaNFCe& l, bool mostrar, std::vector<TStatusNFCe>* status);
    void Posiciona(int codVen);
    contabil::Estacao Estacao();
    std::string Uf() const;
    virtual bool Gerenciador() const { return true; }

    TDM& dm_;
    fiscal::nfe::TOrviNFe& nfce_;
    TProcedimentosFiscais& fiscal_;
    contabil::TQuorvela& lib_;
};

class TGerenciador : public TOperacoesNFCe {
public:
    using TOperacoesNFCe::TOperacoesNFCe;

    // Filters.
    platform::sys::TDateTime DataIni = 0, DataFim = 0;
    std::string Filtro = "Todas";  // "Canceladas", "Emitidas em Contingência"
    std::string Nota;

    void Filtrar();
    void PesquisaFaixa(const std::string& texto);
    void Recarrega() override;

    void StatusServico();
    void Consultar();
    // The status list of the resends (QStatus).
    std::vector<TStatusNFCe> Status;
    // A resend starts (its checks passed, the status list emptied): the window's status panel.
    std::function<void()> InicioEnvio;
    void Reenviar();
    void ReenviarTodas();
    void ConsultaPendentes();
    // The operator's yes to the cancellation and its justification (the
    // fixed one offered); the window's boxes.
    std::function<bool(const std::string& texto, const std::string& titulo)> Confirma;
    std::function<bool(const std::string& titulo, const std::string& rotulo, std::string& valor)> PedeTexto;
    // Cancellation of the current row; true when the row was marked cancelled.
    bool Cancelar();
    // Prints (or previews) the DANFCe or the cancellation event; without an
    // answer given, `Visualizar` asks once the row has a document to print
    // (unset: it prints).
    void Imprimir();
    void Imprimir(bool visualizar);
    std::function<bool()> Visualizar;
    std::function<void(const fiscal::nfe::NotaFiscal&, bool visualizar)> ImprimeDANFCe;
    std::function<void(const std::string& evento, bool visualizar)> ImprimeEvento;
    // The XML of the listed authorised rows into `pasta` (cancelled into its
    // "Canceladas"); `progresso` gets each line of the status window.
    int ExportaNotasMes(const std::string& pasta, const std::function<void(const std::string&)>& progresso = {});
    // The register's NFC-e number; the password is checked by the caller.
    bool AlteraSequencia(const std::string& numero);
    // Placeholder rows for the numbers of the range not yet used; how many.
    int GeraVendasInutilizacao(int serie, int inicial, int final);

private:
    void Imprime(const std::function<bool()>& visualizar);
};

class TEnvioPendentes : public TOperacoesNFCe {
public:
    using TOperacoesNFCe::TOperacoesNFCe;

    // The opener's parameters.
    int CodEmp = 0, CodCai = 0, Serie = 0;
    platform::sys::TDateTime Data = 0;
    std::string lblnotas;
    bool Fechar = false;  // the form closes itself

    void Carrega();
    void Recarrega() override;
    // "Enviar Notas Pendentes".
    void EnviarTodas();

protected:
    bool Gerenciador() const override { return false; }
};

// "Foi encontrado no sistema: 001 NFC-e Pendente!" / "Foram encontradas ...".
std::string TextoPendentes(int quantidade);
// The plural text whatever the count, as the form writes it after sending,
// voiding or searching a recovery folder.
std::string TextoPendentesPlural(std::size_t quantidade);

}  // namespace pos::gerenciador

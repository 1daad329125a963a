#pragma once
// The payment clients the component creates, one of each kind.
#include <functional>
#include <string>
#include <vector>

#include "devices/tef/clients/paygoweb.h"
#include "devices/tef/tefclass.h"
#include "devices/tef/tefresp.h"

namespace devices::tef {

// ---- the plain file-exchange clients ----

// A file-exchange client whose kind, name, exchange files and program are its
// row of the variants table (variantes.cpp).
class TOrviTEFDClassVariante : public TOrviTEFDClassTXT {
protected:
    TOrviTEFDClassVariante(TOrviTEFD* owner, TOrviTEFDTipo tipo);
};

class TOrviTEFDDial : public TOrviTEFDClassVariante {
public:
    explicit TOrviTEFDDial(TOrviTEFD* owner) : TOrviTEFDClassVariante(owner, gpTefDial) {}
};
class TOrviTEFDDisc : public TOrviTEFDClassVariante {
public:
    explicit TOrviTEFDDisc(TOrviTEFD* owner) : TOrviTEFDClassVariante(owner, gpTefDisc) {}
};
class TOrviTEFDHiper : public TOrviTEFDClassVariante {
public:
    explicit TOrviTEFDHiper(TOrviTEFD* owner) : TOrviTEFDClassVariante(owner, gpHiperTef) {}
};
class TOrviTEFDGpu : public TOrviTEFDClassVariante {
public:
    explicit TOrviTEFDGpu(TOrviTEFD* owner) : TOrviTEFDClassVariante(owner, gpTefGpu) {}
};
// Adds 099-000 = "1" to a CRT or CNF while other responses are pending.
class TOrviTEFDAuttar : public TOrviTEFDClassVariante {
public:
    explicit TOrviTEFDAuttar(TOrviTEFD* owner);
    void FinalizarRequisicao() override;
};
class TOrviTEFDGoodCard : public TOrviTEFDClassVariante {
public:
    explicit TOrviTEFDGoodCard(TOrviTEFD* owner) : TOrviTEFDClassVariante(owner, gpGoodCard) {}
};
class TOrviTEFDFoxWin : public TOrviTEFDClassVariante {
public:
    explicit TOrviTEFDFoxWin(TOrviTEFD* owner) : TOrviTEFDClassVariante(owner, gpFoxWin) {}
};
class TOrviTEFDPetroCard : public TOrviTEFDClassVariante {
public:
    explicit TOrviTEFDPetroCard(TOrviTEFD* owner) : TOrviTEFDClassVariante(owner, gpPetrocard) {}
};
class TOrviTEFDCrediShop : public TOrviTEFDClassVariante {
public:
    explicit TOrviTEFDCrediShop(TOrviTEFD* owner) : TOrviTEFDClassVariante(owner, gpCrediShop) {}
};
class TOrviTEFDConvCard : public TOrviTEFDClassVariante {
public:
    explicit TOrviTEFDConvCard(TOrviTEFD* owner) : TOrviTEFDClassVariante(owner, gpConvCard) {}
};
class TOrviTEFDCliSitefModular : public TOrviTEFDClassVariante {
public:
    explicit TOrviTEFDCliSitefModular(TOrviTEFD* owner) : TOrviTEFDClassVariante(owner, gpCliSiTefModular) {}
};
class TOrviTEFDDirecao : public TOrviTEFDClassVariante {
public:
    explicit TOrviTEFDDirecao(TOrviTEFD* owner) : TOrviTEFDClassVariante(owner, gpTefDirecao) {}
};
// Adds a PIX payment (header "PIX"); nothing in the system calls it.
class TOrviTEFDElgin : public TOrviTEFDClassVariante {
public:
    explicit TOrviTEFDElgin(TOrviTEFD* owner) : TOrviTEFDClassVariante(owner, gpTefElgin) {}
    bool PIX(double valor, const std::string& indiceFPG_ECF, const std::string& documentoVinculado = "", int moeda = 0);
};

// ---- the clients with identification and capabilities fields ----

// Response of the dial client with separate customer and establishment copies.
class TOrviTEFDRespScopeGetcard : public TOrviTEFDRespTXT {
public:
    void ConteudoToProperty() override;
    void ProcessarTipoInterno(const TOrviTEFLinha& linha) override;
};

class TOrviTEFDDialScopeGetcard : public TOrviTEFDClassVariante {
public:
    explicit TOrviTEFDDialScopeGetcard(TOrviTEFD* owner);
    bool SuportaViasDiferenciadas = true;
    void AdicionarIdentificacao() override;
    void FinalizarRequisicao() override;
    void ProcessarResposta() override;
    std::unique_ptr<TOrviTEFDResp> NovaResposta() const override;
    // The number written in 706-000.
    int Capacidades() const;
};

class TOrviTEFDRespPayGo : public TOrviTEFDRespTXT {
public:
    void ConteudoToProperty() override;
    void ProcessarTipoInterno(const TOrviTEFLinha& linha) override;
};

class TOrviTEFDPayGo : public TOrviTEFDClassTXT {
public:
    explicit TOrviTEFDPayGo(TOrviTEFD* owner);
    bool SuportaReajusteValor() const { return fSuportaReajusteValor; }
    void SetSuportaReajusteValor(bool v) { fSuportaReajusteValor = v; }
    bool SuportaNSUEstendido() const { return fSuportaNSUEstendido; }
    void SetSuportaNSUEstendido(bool v) { fSuportaNSUEstendido = v; }
    bool SuportaViasDiferenciadas() const { return fSuportaViasDiferenciadas; }
    void SetSuportaViasDiferenciadas(bool v) { fSuportaViasDiferenciadas = v; }
    void Inicializar() override;
    void AdicionarIdentificacao() override;
    void FinalizarRequisicao() override;
    void ProcessarResposta() override;
    std::unique_ptr<TOrviTEFDResp> NovaResposta() const override;
    int Capacidades() const;

private:
    bool fSuportaReajusteValor = false;
    bool fSuportaNSUEstendido = true;
    bool fSuportaViasDiferenciadas = true;
};

// ---- the direct clients (their own request layout) ----

// Response layout shared by the Banese, TicketCar and CliDTEF clients.
class TOrviTEFDRespDireta : public TOrviTEFDResp {
public:
    bool TransacaoAprovada() const override { return true; }
    void ConteudoToProperty() override;
    // Line Identificacao-000 with the bytes below 32 and from 128 up escaped.
    void GravaInformacao(int identificacao, const std::string& informacao);

protected:
    enum TVariante { vBanese, vTicketCar, vCliDTEF };
    virtual TVariante Variante() const = 0;
};

class TOrviTEFDRespBanese : public TOrviTEFDRespDireta {
protected:
    TVariante Variante() const override { return vBanese; }
};
class TOrviTEFDRespTicketCar : public TOrviTEFDRespDireta {
protected:
    TVariante Variante() const override { return vTicketCar; }
};
class TOrviTEFDRespCliDTEF : public TOrviTEFDRespDireta {
protected:
    TVariante Variante() const override { return vCliDTEF; }
};

// The steps the direct clients share: recording a payment, confirming the
// copies left behind, printing a receipt on a gerencial report.
class TOrviTEFDClassDireta : public TOrviTEFDClass {
public:
    explicit TOrviTEFDClassDireta(TOrviTEFD* owner) : TOrviTEFDClass(owner) {}
    bool ADM() override { return ExecutarTransacao("ADM", 0); }
    bool CRT(double valor, const std::string& indiceFPG_ECF, const std::string& documentoVinculado = "",
             int moeda = 0) override;
    bool ProcessarRespostaPagamento(const std::string& indiceFPG_ECF, double valor) override;
    void ConfirmarEReimprimirTransacoesPendentes();
    // These programs run on their own and take no cheque, cancellation or undo.
    void VerificaAtivo() override {}
    bool CHQ(double, const std::string&, const std::string&, const std::string&, char, const std::string&, TDateTime,
             const std::string&, const std::string&, const std::string&, const std::string&, const std::string&,
             const std::string&, const std::string&, const std::string&) override {
        return false;
    }
    bool CNC() override { return true; }
    bool CNC(const std::string&, const std::string&, TDateTime, double, const std::string&) override { return true; }
    void NCN() override {}
    void NCN(const std::string&, const std::string&, const std::string&, double, const std::string&) override {}


protected:
    // One request to the payment program and its answer.
    virtual bool ExecutarTransacao(const std::string& header, double valor) = 0;
    // Clears the exchange files before a request; the time of the request ("HHNNSS").
    std::string PrepararTransacao();
    // Receipt lines on a gerencial report; 'comMensagem' blocks input and
    // shows "IMPRIMINDO..." (Banese, CliDTEF), TicketCar prints plainly.
    void ImprimirComprovante(const std::vector<std::string>& linhas, bool comMensagem);
    // Whether the copy keeps the reduced customer copy flag (not Banese).
    virtual bool CopiaViaReduzida() const { return true; }
    // Finalizacao passed to CNF by the confirmation routine.
    virtual std::string FinalizacaoConfirmacao(std::size_t listados) const;
    // The response of an approved payment: the program's lines plus the
    // internal fields (header, request number, payment form, value in cents).
    void MontarRespostaPagamento(const TOrviTEFArquivo& linhas, const std::string& header, double valor);
    // Waits for a file, as the payment programs of these clients answer.
    bool AguardarArquivo(const std::string& arquivo);
    std::string fDocumentosProcessados;
    std::vector<std::string> fRespostas;
};

using TOrviTEFDBaneseObtemInformacao = std::function<void(int& itemSelecionado)>;

class TOrviTEFDBanese : public TOrviTEFDClassDireta {
public:
    explicit TOrviTEFDBanese(TOrviTEFD* owner);
    const std::string& ArqRespBkp() const { return fArqRespBkp; }
    void SetArqRespBkp(const std::string& v);
    std::string ArqRespMovBkp;
    TOrviTEFDBaneseObtemInformacao OnObtemInformacao;

    void Inicializar() override;
    void CNF() override { EnviarConfirmacao(); }
    void CNF(const std::string&, const std::string&, const std::string&, const std::string&) override {
        EnviarConfirmacao();
    }
    void AtivarGP() override;
    std::unique_ptr<TOrviTEFDResp> NovaResposta() const override;

    // "SP0001TTTTC" + the amount in 12 digits, and the other request lines.
    static std::string LinhaPagamento(double valor);

protected:
    // Its answer has no NSU nor authorisation fields: the status line decides.
    std::string FaltasDaAprovacao(double) override { return {}; }
    bool CopiaViaReduzida() const override { return false; }

    bool ExecutarTransacao(const std::string& header, double valor) override;

private:
    enum TPergunta { pgPagamento, pgRelatorio, pgMovimento };
    bool EnviarPergunta(TPergunta tipo, double valor);
    bool AguardarResposta(TPergunta tipo);
    void EnviarConfirmacao();
    std::vector<std::string> MontarResposta(const std::string& hora, const std::vector<std::string>& lista,
                                            bool modoComprovante);
    std::string fArqRespBkp;
};

using TOrviTEFDTicketCarObtemDadosVenda = std::function<void(
    int& numGNF, int& numCOO, int& numCNF, int& codProduto, int& indProdServ, int& indISS, int& posTotalizador,
    std::string& codTCS, std::string& descricaoProduto, double& quantProduto, double& vlrDesconto, double& vlrUnitario)>;
using TOrviTEFDTicketCarObtemListaProdutos = std::function<void(std::vector<std::string>& listaProdutos)>;

class TOrviTEFDTicketCar : public TOrviTEFDClassDireta {
public:
    explicit TOrviTEFDTicketCar(TOrviTEFD* owner);
    int NumLoja = 0;
    int NumCaixa = 0;
    bool AtualizaPrecos = false;
    TOrviTEFDTicketCarObtemDadosVenda OnObtemDadosVenda;
    TOrviTEFDTicketCarObtemListaProdutos OnObtemListaProdutos;

    void Inicializar() override;
    void CNF() override {}
    void CNF(const std::string&, const std::string&, const std::string&, const std::string&) override {}
    void AtivarGP() override;
    std::unique_ptr<TOrviTEFDResp> NovaResposta() const override;

    // The request lines of a payment (or of an administrative call).
    std::vector<std::string> MontarRequisicao(const std::string& header, double valor);

protected:
    // Its answer has no NSU nor authorisation fields: the status line decides.
    std::string FaltasDaAprovacao(double) override { return {}; }
    bool ExecutarTransacao(const std::string& header, double valor) override;

private:
    bool EnviarRequisicao(const std::string& header, double valor);
    bool AguardarResposta();
    TOrviTEFArquivo fConteudoRet;
    TOrviTEFArquivo fConteudoResp;
};

// ---- clients of a later stage: present in the list, not yet usable ----

class TOrviTEFDClassIndisponivel : public TOrviTEFDClass {
public:
    TOrviTEFDClassIndisponivel(TOrviTEFD* owner, TOrviTEFDTipo tipo, const std::string& nome);
    void Inicializar() override;
    void AtivarGP() override;
};

using TOrviTEFDCliDTEFExibeMenu = std::function<void(const std::string& titulo, const std::vector<std::string>& opcoes,
                                                     int& itemSelecionado, bool& voltarMenu)>;
using TOrviTEFDCliDTEFObtemInformacao = std::function<void(int& itemSelecionado)>;
enum TOrviTEFDCliDTEFTipoColetaPinPad { tpColDigCPF, tpColDigCNPJ };

// The DPOSDRV.DLL library: one call per operation, the receipt left in a
// file, the response built from the library's last-transaction log.
class TOrviTEFDCliDTEF : public TOrviTEFDClassDireta {
public:
    static constexpr const char* kBiblioteca = "DPOSDRV.DLL";
    explicit TOrviTEFDCliDTEF(TOrviTEFD* owner);
    ~TOrviTEFDCliDTEF() override;
    std::string NumeroTerminal;
    std::string PathDLL;
    TOrviTEFDCliDTEFExibeMenu OnExibeMenu;
    TOrviTEFDCliDTEFObtemInformacao OnObtemInformacao;

    void Inicializar() override;
    void DesInicializar() override;
    void AtivarGP() override;
    bool ADM() override;
    bool CRT(double valor, const std::string& indiceFPG_ECF, const std::string& documentoVinculado = "",
             int moeda = 0) override;
    bool CHQ(double valor, const std::string& indiceFPG_ECF, const std::string& documentoVinculado,
             const std::string&, char, const std::string&, TDateTime, const std::string&, const std::string&,
             const std::string&, const std::string&, const std::string&, const std::string&, const std::string&,
             const std::string&) override;
    void CNF() override { TOrviTEFDClass::CNF(); }
    void CNF(const std::string& rede, const std::string& nsu, const std::string& finalizacao,
             const std::string& documentoVinculado) override;
    bool CNC(const std::string& rede, const std::string& nsu, TDateTime, double, const std::string&) override;
    void NCN() override;
    void NCN(const std::string&, const std::string&, const std::string&, double, const std::string&) override { NCN(); }
    std::unique_ptr<TOrviTEFDResp> NovaResposta() const override;
    std::string ColetaPinPad(TOrviTEFDCliDTEFTipoColetaPinPad tipoColeta);
    // The response lines of a payment from its control number, receipt and the two logs.
    static std::vector<std::string> MontarResposta(const std::string& controle, const std::vector<std::string>& recibo,
                                                   const std::string& log, const std::string& logEstendido);
    // "0.00" without separators, left-padded to 12 characters.
    static std::string TextoValor(double valor);

protected:
    bool ExecutarTransacao(const std::string& header, double valor) override;

private:
    int ExecutarTransacao(int tipo, const std::string& header, std::string documentoVinculado, double valor);
    void FinalizarTransacaoDPOS(const std::string& rede, bool confirma, const std::string& documentoVinculado,
                                const std::string& nsu);
    std::string ColetarDadoPinPad(int minimo, int maximo, int mensagem);
    struct TFuncoes;
    std::unique_ptr<TFuncoes> f;
};
// Binds the Cappta library's nine functions; no operation of the system
// calls them, so a transaction is refused as not available (the base's file
// exchange has no files for this kind).
class TOrviTEFDCappta : public TOrviTEFDClass {
public:
    static constexpr const char* kBiblioteca = "Cappta.Gp.Api.Com.dll";
    static constexpr int kFuncoes = 9;
    explicit TOrviTEFDCappta(TOrviTEFD* owner);
    ~TOrviTEFDCappta() override;
    std::string PathDLL;
    // How many of the nine entries are bound.
    int FuncoesCarregadas() const;
    void Inicializar() override;
    void DesInicializar() override;
    void AtivarGP() override;
    void VerificaAtivo() override {}
    void ATV() override;
    bool ADM() override;
    bool CRT(double valor, const std::string& indiceFPG_ECF, const std::string& documentoVinculado = "",
             int moeda = 0) override;
    bool CHQ(double, const std::string&, const std::string&, const std::string&, char, const std::string&, TDateTime,
             const std::string&, const std::string&, const std::string&, const std::string&, const std::string&,
             const std::string&, const std::string&, const std::string&) override;
    void CNF(const std::string&, const std::string&, const std::string&, const std::string&) override;
    void NCN(const std::string&, const std::string&, const std::string&, double, const std::string&) override;
    bool CNC(const std::string&, const std::string&, TDateTime, double, const std::string&) override;
    bool PRE(double, const std::string&, int) override;
    bool CDP(const std::string&, std::string&) override;

private:
    [[noreturn]] void Indisponivel() const;
    struct TBiblioteca;
    std::unique_ptr<TBiblioteca> fLib;
    void* fFuncoes[kFuncoes] = {};
};

}  // namespace devices::tef

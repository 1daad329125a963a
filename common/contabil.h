#pragma once
// The accounting hand-over of the NFC-e: the company's settings file
// (QUORVELA_nn.ini), the outside integration library bound by name, the
// registration of an authorised, cancelled or voided note, and the logic of
// the accounting console. No windows and no program's data module: the point
// of sale and the NF-e program both use it.
#include <platform/db/database.h>
#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::lib {
class TOrviLibrary;
}

namespace common::contabil {

// What LeConfigContabil reads ("" for a missing key or file).
struct ConfigContabil {
    std::string ArquivoContabil, TipoContabil, TokenContabil, DataContabil, HoraContabil;
    bool Existe = false;
    // [DRAVELIN] ACESSO_EMP: the CNPJ the maker's API knows the company by.
    std::string AcessoEmpContabil;
};

// "\QUORVELA_" + code "00" + ".ini".
std::string NomeArquivoContabil(int codEmp);
// Reads the company's settings file below `pasta` (the program's folder).
// A file others may read is narrowed to its owner first.
ConfigContabil LeConfigContabil(const std::string& pasta, int codEmp);
// Writes [GERAL] TIPO, keeping the file readable by its owner only.
void GravaTipoContabil(const std::string& pasta, int codEmp, const std::string& tipo);

// True for a text of decimal digits only (not empty).
bool NumeroInteiro(const std::string& texto);
// A whole number that fits an integer column (at most nine digits).
bool NumeroCurto(const std::string& texto);

// The integration library "Quorvela.dll", bound through platform/lib. A
// missing library or function raises platform::lib::ELibraryFunctionError.
class TQuorvela {
public:
    explicit TQuorvela(std::string pathDll = "");
    ~TQuorvela();
    std::string ValidaGeraTokenIni(const std::string& empresa);
    std::string AddOrUpdateNota(const std::string& token, const std::string& chave, const std::string& serie,
                                const std::string& cnpj, int status, int numero, int modelo,
                                platform::sys::TDateTime emissao, platform::sys::TDateTime evento,
                                const std::string& xml);
    std::string EnviaXmlTidHTTP(const std::string& empresa, const std::string& xml);
    std::string ConsultaIntegraApiTidHTTP(const std::string& empresa, const std::string& id);
    std::string GetNotaChave(const std::string& token, const std::string& chave);
    void ConfiguraApiDrv(const std::string& empresa);
    void Configura(const std::string& empresa);
    // A registered correction letter (company "00", series "000", "#" + key,
    // CNPJ as stored, number, event date-time, sequence, text, event file):
    // the record's identifier as a number when registered.
    std::string AddCceMV(const std::string& empresa, const std::string& serie, const std::string& chave,
                         const std::string& cnpj, const std::string& numero, const std::string& dataHora,
                         const std::string& sequencia, const std::string& correcao, const std::string& xml);

private:
    std::unique_ptr<platform::lib::TOrviLibrary> lib_;
};

// The station values the hand-over needs.
struct Estacao {
    platform::db::Database* db = nullptr;
    std::string Pasta;  // the program's folder (settings file)
    int CodEmp = 0;
    std::string CnpjEmpNum;
    // Plain message box of the caller; unset shows nothing.
    std::function<void(const std::string&)> Mensagem;
    // The program's log; a library text is written here, never the token.
    std::function<void(const std::string&)> Log;
};

// ATIVAONVIO of PARAMETROS for the company is "S".
bool IntegracaoAtiva(platform::db::Database& db, int codEmp);

// Hand-over after a synchronous authorisation. `xml` is the authorised
// document's path; `mostrar` lets the maker's-API route report an error.
// Never raises for a library or storing failure.
void EntregaAutorizada(Estacao& e, TQuorvela& lib, int codVen, const std::string& xml, bool mostrar);

// Registration of a cancellation (status 1) or a voiding (status 2) when the
// company uses the maker's API. `chave` and `xml` as the caller built them
// (for a voiding the key is read again from the row).
void RegistraEvento(Estacao& e, TQuorvela& lib, int codVen, int status, const std::string& chave,
                    const std::string& xml);

// What the maker's API is told of a document (the record status), or no kind.
enum class TipoRegistroContabil { Nenhum = -1, Autorizado = 0, Cancelado = 1, Inutilizado = 2 };

// One row of an accounting console as the integration sees it.
struct DocumentoContabil {
    int Codigo = 0;  // the row's key (COD_VEN, COD_NF)
    TipoRegistroContabil Tipo = TipoRegistroContabil::Nenhum;
    std::string LetraOnvio = "I";  // "A", "C" or "I"
    bool Pendente = false;         // refused and passed over
    std::string Chave;             // key, or the voiding identifier, sent after "#"
    std::string Id;                // ID_INTEG_ONVIO
    int Serie = 0, Numero = 0, Modelo = 0;
    platform::sys::TDateTime Emissao = 0, Validacao = 0, Cancelamento = 0, Inutilizacao = 0;
    std::string Nota;  // "series/number" as the reports name it
};

// The files a document is registered with (a path that may not exist).
struct ArquivosContabil {
    std::string Autorizada, Evento, Inutilizada;
};

// The messages of a missing file in a single re-send, and the log's name of a row.
struct TextosConsoleContabil {
    const char *SemAutorizada, *SemCompletaCancelada, *SemEventoCancelada, *SemInutilizada;
    const char* Registro;
};
extern const TextosConsoleContabil kTextosConsoleNFCe, kTextosConsoleNFe;

// One row visited by the send-all (rows with an identifier and pending rows
// are not visited).
struct EnvioContabil {
    std::size_t Linha = 0;
    bool Onvio = false;         // sent (or not) to Onvio
    bool Recusado = false;      // "No" to the Onvio question
    int FaltaArquivo = 0;       // files not found (maker's API)
    std::string Resultado;      // the library's last answer, trimmed
    bool Enviado = false;       // an identifier was stored
    bool FalhaGravar = false;   // an identifier came, storing it failed (rolled back)
};

// The console logic both programs share (TFrmGerOnvio without its window): the
// settings, the configuration, the consult, the re-send and the send-all over
// the rows a program lists.
class TConsoleContabil {
public:
    enum class Escolha { Dravelin, Onvio, Desativar };
    TConsoleContabil(Estacao& e, TQuorvela& lib, const TextosConsoleContabil& textos) : e_(e), lib_(lib), textos_(textos) {}
    virtual ~TConsoleContabil() = default;

    // The settings (CarregaIni) and the choice they give.
    void CarregaIni();
    // "Configurações" with the current choice.
    void Configura();
    // A settings file with TIPO "1" or "2".
    bool Configurado() const;
    // The texts shown by the console ("" shows nothing).
    std::string ConsultaNota(int linha);
    std::string ReenviaXml(int linha);
    // The send-all's walk; the caller asks the password and words the report.
    std::vector<EnvioContabil> EnviaTodosDocumentos();

    Escolha escolha = Escolha::Dravelin;
    ConfigContabil config;
    // "Deseja reenviar o arquivo XML para Onvio ?"
    std::function<bool()> ConfirmaOnvio = [] { return true; };
    // The window's wait panel around a send to Onvio (true shows it, false hides it).
    std::function<void(bool)> AguardeOnvio;

protected:
    // EnviaXmlTidHTTP of the file, trimmed, with the wait panel shown around it.
    std::string EnviaOnvio(const std::string& arquivo);
    virtual std::size_t Quantidade() const = 0;
    virtual DocumentoContabil Documento(std::size_t linha) const = 0;
    virtual ArquivosContabil Arquivos(const DocumentoContabil& d) const = 0;
    virtual std::string ArquivoOnvio(const DocumentoContabil& d) const = 0;
    // Stores the identifier in one transaction (and in the row); raises on failure.
    virtual void GravaIdDocumento(std::size_t linha, const std::string& id) = 0;
    // The list opened again (after an Onvio re-send).
    virtual void Recarrega() = 0;
    // After an authorised document went to the maker's API (its letters).
    virtual void AposAutorizada(const DocumentoContabil&) {}
    // Reading a TIPO other than "0", "1", "2" writes "0" (the point of sale).
    bool gravaDesativado_ = false;
    Estacao& e_;
    TQuorvela& lib_;

private:
    bool GravaId(std::size_t linha, const std::string& id);
    std::string EnviaDravelin(const DocumentoContabil& d, bool todos, int& faltas, std::string& erroArquivo);
    const TextosConsoleContabil& textos_;
};

// The point of sale's console over VENDAS (NFC-e).
class TGerOnvio : public TConsoleContabil {
public:
    TGerOnvio(Estacao& e, TQuorvela& lib);

    struct Linha {
        std::string STATUS, CHAVE_NFCE, NFCE_PROTOCOLO, ID_INTEG_ONVIO, NFCE_CANCELADA;
        int COD_VEN = 0, NFCE_SERIE = 0, NFCE_NUM = 0, INUTILIZADA = 0;
        platform::sys::Currency TOTAL;  // TOTAL_VEN, two decimals
        platform::sys::TDateTime DATA_VEN = 0, DATA_HORA_VEN = 0, DATACANCELAMENTO = 0, DATAINUTILIZACAO = 0,
                                 DATAVALIDACAO = 0;
    };

    // The list of the period, of every company and register.
    void Filtra(platform::sys::TDateTime dtini, platform::sys::TDateTime dtfim);
    std::string ReenviaXml(int linha);
    // "Enviar todos": the report, or the message when nothing was sent. The
    // technician password is checked by the caller.
    std::string EnviaTodos();

    std::vector<Linha> Linhas;
    // The folders of the documents sent to the maker's API.
    std::string PastaAutorizadas, PastaEventos, PastaInutilizadas;

    // Onvio's file of a kind ("A", "C", "I") and key; "" for another kind.
    std::string CaminhoXmlOnvio(const std::string& tipo, const std::string& chave) const;

protected:
    std::size_t Quantidade() const override { return Linhas.size(); }
    DocumentoContabil Documento(std::size_t linha) const override;
    ArquivosContabil Arquivos(const DocumentoContabil& d) const override;
    std::string ArquivoOnvio(const DocumentoContabil& d) const override;
    void GravaIdDocumento(std::size_t linha, const std::string& id) override;
    void Recarrega() override { Filtra(dtini_, dtfim_); }

private:
    platform::sys::TDateTime dtini_ = 0, dtfim_ = 0;
};

// The texts the console shows.
inline constexpr const char* kNaoConfigurado =
    "Não foi configurado o servidor de integração contábil, por favor clique em configurar!";
inline constexpr const char* kNenhumaSelecionada = "Erro: Nenhuma NFC-e foi selecionada para o envio!";
inline constexpr const char* kNenhumEnviado = "Nenhum registro foi enviado! ";

}  // namespace common::contabil

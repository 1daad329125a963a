#pragma once
// The supplier NF-e import on the database: matching the issuer and the
// lines, the actions that resolve what does not match (register the
// supplier or a product, associate a line), and the save of the purchase.
// Registrations commit on their own; the save verifies the note's
// signature first (the very note shown, signed by its issuer), then checks
// the key, writes header, lines (with their stock), payables and the
// recalculation in one transaction.
#include "backoffice/purchases/importacao.h"

#include <platform/db/database.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace fiscal::nfe {
class TOrviNFe;
}

namespace backoffice::purchases {

struct ProblemaImportacao {
    std::string tabela, problema, acao;
    int seq = 0;
};

// A failure of the save: the message the window shows (title and kind as
// the common message box takes them) and whether the window closes.
class ErroImportacao : public std::runtime_error {
public:
    ErroImportacao(std::string mensagem, std::string titulo, std::string tipo, bool fecha = false)
        : std::runtime_error(mensagem), titulo(std::move(titulo)), tipo(std::move(tipo)), fecha(fecha) {}
    std::string titulo, tipo;
    bool fecha;
};

// The back office's import, or the NF-e program's older one: no entry
// type, no entry-taxation check and no recalculation; the lines keep the
// note's own taxes, under the group and CFOP its rate and CFOP check found
// (CodigosFiscais); a supplier's product code is taken as a whole number.
enum class VarianteImportacao { Retaguarda, ProgramaNFe };

// What the NF-e program's check found for the line in view; reset by
// each check. codCfo: the entry CFOP to register when codCfop is 0.
struct CodigosFiscais {
    int codIcms = 0, codCfop = 0, codCfo = 0;
};

// What the tax service said of a note's key: whether it answered, and
// whether it holds the note authorised with this very DigestValue.
struct ConfirmacaoSefaz {
    bool respondeu = false;
    bool confere = false;
    std::string motivo;  // its status and reason, or why it did not answer
};
// The consult of the note (its XML and key); empty: no consult (offline).
using ConsultaSefaz = std::function<ConfirmacaoSefaz(const std::string& xml, const std::string& chave)>;

// Which signatures are trusted: the signer must hold the issuer's CNPJ root
// (or CPF) and chain to a root of `raizes` (a PEM file; "": the system's
// store); else only the tax service's confirmation lets the note in.
struct ConfiancaAssinatura {
    std::string raizes;
    ConsultaSefaz consulta;
};

// What the window shows of the loaded note's signature.
enum class OrigemAssinatura { Emitente, NaoConfiavel, Invalida };
struct AssinaturaNota {
    OrigemAssinatura origem = OrigemAssinatura::Invalida;
    std::string texto;
};

inline constexpr const char* kNotaJaImportada = "Nota ja foi importada antes";
inline constexpr const char* kNotaNaoSalva = "Nota fiscal não foi salva ouve problemas na sequencia!";

class ImportacaoService {
public:
    ImportacaoService(platform::db::Database& db, int codEmp,
                      VarianteImportacao variante = VarianteImportacao::Retaguarda)
        : db_(db), codEmp_(codEmp), variante_(variante) {}

    // The registered supplier of the issuer (CNPJ_FOR as masked), 0 when none.
    int VerificaFor(const FornecedorXml& f);
    // Matches every line (barcode, then the supplier's code); the problem
    // rows of the issuer and of the lines left without a product. The NF-e
    // program also checks the rate and CFOP of `linhaFiscal` between the two.
    std::vector<ProblemaImportacao> Processa(DadosNotaXml& d, int& codFor, const LinhaXml* linhaFiscal = nullptr,
                                             CodigosFiscais* fiscais = nullptr);
    // The product check of "Processar": each line by barcode, then by the
    // supplier's code; a problem row for each line left without a product.
    void VerificaProd(std::vector<LinhaXml>& linhas, int codFor, std::vector<ProblemaImportacao>& problemas);
    // The ICMS group of the line's rate and its entry CFOP; a problem row
    // ("ICMS" or "CFOP") for each one not registered.
    void VerificaIcmsCfop(const LinhaXml& l, CodigosFiscais& c, std::vector<ProblemaImportacao>& problemas);
    // Registers the "ICMS TRIBUTADO <rate>%" group of the line; its code.
    int CadastraIcms(const LinhaXml& l);
    // Registers the entry CFOP `codCfo` of the line; highlights ICMS when the
    // note has an ICMS base.
    void CadastraCfop(int codCfo, const std::string& descricao, const LinhaXml& l, Currency baseIcmsNota);
    int CadastraFornecedor(const FornecedorXml& f);
    int CadastraProduto(LinhaXml& l, int codFor);
    void Associa(LinhaXml& l, int codFor, int codPro, Currency fator);
    int BuscaMedida(const std::string& descricao);
    bool MesmoEstado(const std::string& uf);
    bool TemTributacaoEntrada(int codPro);

    // Writes the purchase; the new COD_ENT. Throws ErroImportacao. The NF-e
    // program passes the group and CFOP of its check.
    int Salva(const DadosNotaXml& d, const std::string& xml, int codFor, int codES,
              const CodigosFiscais* fiscais = nullptr);

    // What the last save found worth telling the user without refusing the
    // note (a signature of no trusted certificate of the issuer, the note
    // confirmed by the tax service); empty when nothing.
    const std::string& AvisoAssinatura() const { return aviso_; }
    void DefineConfianca(ConfiancaAssinatura c) { confianca_ = std::move(c); }
    // The signature of a file as the window shows it on loading (no consult);
    // with `exibida`, a note shown that is not the signed one reads as invalid
    // at once, not only when saving refuses it.
    AssinaturaNota ConfereAssinatura(const std::string& xml, const DadosNotaXml* exibida = nullptr);

    VarianteImportacao Variante() const { return variante_; }
    // The supplier's product code as stored and compared: the NF-e program
    // takes a numeric code as a whole number ("00123" → "123").
    std::string CodigoFornecedor(const std::string& codigo) const;

private:
    bool ProgramaNFe() const { return variante_ == VarianteImportacao::ProgramaNFe; }
    struct Signatario;
    // The signed note read from the file, its signature verified; the signer
    // judged against the issuer and the trusted roots. Throws ErroImportacao.
    Signatario LeAssinatura(const std::string& xml, const DadosNotaXml* exibida);
    void VerificaNotaAssinada(const DadosNotaXml& d, const std::string& xml);
    platform::db::Database& db_;
    ConfiancaAssinatura confianca_;
    int codEmp_;
    VarianteImportacao variante_;
    std::string aviso_;
};

// The component's consult of the key with ValidarDigest: confirmed when the
// tax service holds the note authorised with the file's DigestValue. The
// component is configured by the caller (the company's certificate and
// services); what it loads is cleared after.
// The trusted roots file the station names: dovuzazodav.ini [ImportacaoXML]
// RAIZES_CONFIAVEIS in the program folder (a relative path from there, a
// Windows one mapped); ""
// (the system's store) when unset.
std::string RaizesConfiaveis();
ConfirmacaoSefaz ConsultaNaSefaz(::fiscal::nfe::TOrviNFe& componente, const std::string& xml, const std::string& chave);

// The generator's next value, raised above the table's highest key first
// when it lags (keys written before it existed).
int ProximoCodigo(platform::db::Transaction& t, const std::string& gerador, const std::string& tabela,
                  const std::string& coluna);

}  // namespace backoffice::purchases

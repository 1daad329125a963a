#pragma once
// The company's transport manifests (MDFE_NEW) without windows: rows read,
// saved and deleted (a row SEFAZ keeps is neither edited nor deleted), the next
// number taken atomically from PARAMETROS, the MDF-e document filled from a
// row, the company and its parameters, and the component configured as the
// manifest form uses it.
#include <common/table_register_service.h>
#include <fiscal/mdfe/mdfe.h>
#include <fiscal/mdfe/orvimdfe.h>

#include <platform/db/database.h>
#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>

#include <optional>
#include <string>
#include <vector>

namespace backoffice::mdfe {

using platform::sys::Currency;
using platform::sys::TDateTime;

// One MDFE_NEW row; 0 / empty stand for NULL.
struct LinhaMDFe {
    int CODIGO = 0, COD_EMP = 0, SERIE = 0, NUMERO = 0, TP_EMI = 1, MODELO = 58;
    TDateTime DH_EMI = 0, DH_SAIDA = 0;
    std::string UF_INI, UF_FIM, VEIC_PLACA, VEIC_RENAVAM;
    int VEIC_TARA = 0, VEIC_CAPKG = 0, VEIC_CAPM3 = 0, VEIC_TIPO = 0, VEIC_CAR = 0;
    std::string VEIC_UF, COND_NOME, COND_CPF;
    int CARGA_CMUN = 0;
    std::string CARGA_XMUN;
    int DESCARGA_CMUN = 0;
    std::string DESCARGA_XMUN, DESCARGA_CHAVE;
    Currency CARGA_VALOR;
    int CARGA_UNID = 0;
    double CARGA_QUANT = 0;
    std::string INFO_ADD, RET_CHAVE, RET_PROTOCOLO;
    int RET_STATUS = 0;
    std::string RET_RECIBO, RET_RECIBO_MENS;

    // Sent rows (a protocol or a status other than 0) answer "Já Enviado".
    bool Enviado() const { return !RET_PROTOCOLO.empty() || RET_STATUS != 0; }
    // What SEFAZ keeps (a protocol; authorised, denied, cancelled, in process or a duplicate) is
    // neither edited nor deleted; a manifest it refused is nothing there, and its row may be.
    bool Guardado() const;
};

// The company row columns the manifest needs.
struct EmpresaMDFe {
    int COD_EMP = 0;
    std::string CNPJ_EMP, INSC_EMP, RAZAO_EMP, FANTASIA_EMP, END_EMP, NUMERO_EMP, BAI_EMP, CID_EMP, EST_EMP,
        CEP_EMP, TEL_EMP, CODIGO_MUNICIPIO;
};

// The company's PARAMETROS columns of the MDF-e.
struct ParametrosMDFe {
    std::string MDFE_PASTA, RNTRC, CIOT, NUMERO_SERIE_CERTIFICADO, SENHA_CERTIFICADO;
    int MDFE_HAMBIENTE = 0, MDFE_IMP = 0, MDFE_SERIE = 0, MDFE_NUMERO = 0;
};

// "EDITANDO" (0), "ENVIADO" (1), "CONCLUIDO" (2), else empty.
std::string StatusCalc(int retStatus);
// "MDFE" + yyyymmddhhnnss + a random non-negative number below 2^31 - 1.
std::string getRecibo();

class ManifestosMDFe {
public:
    ManifestosMDFe(platform::db::Database& db, int codEmp);

    EmpresaMDFe Empresa();
    ParametrosMDFe Parametros();
    std::vector<LinhaMDFe> Lista();
    LinhaMDFe Linha(int codigo);
    // A new row with the defaults of the company (not stored).
    LinhaMDFe Nova(const EmpresaMDFe& e);
    // Inserts (taking series and the next number while NUMERO is empty) or
    // updates; the row gets its CODIGO. A sent row raises "MDFe já enviado
    // não pode ser alterado".
    void Grava(LinhaMDFe& l);
    // A sent row raises "MDFe já enviado não pode ser excluído".
    void Exclui(int codigo);
    // One short transaction adds one to MDFE_NUMERO and returns it, so two
    // stations never get the same number.
    int ProximoNumero();
    // The send's own columns, each write committed at once.
    void GravaSaida(int codigo, TDateTime dhSaida);
    void GravaChave(int codigo, const std::string& chave);
    void GravaRetorno(int codigo, const std::string& chave, const std::string& protocolo, int status,
                      const std::string& motivo);

private:
    platform::db::Database& db_;
    int codEmp_;
};

// The row's columns as the manifest form shows them (0 codes, series,
// numbers and towns empty; the quantity with two decimals and the value
// with a decimal comma), and the form's texts laid over a row (the code,
// series, number and departure stay the row's).
common::Valores TextosDe(const LinhaMDFe& l);
void AplicaTextos(LinhaMDFe& l, const common::Valores& v);

// The form's register of MDFE_NEW: it keeps the row last handed to the form
// (a new one or one read) and saves it with the form's texts laid over it.
// Its access code is empty (no right is asked); a sent row is neither saved
// nor deleted.
class RegistroMDFe : public common::RegistroServico {
public:
    RegistroMDFe(platform::db::Database& db, int codEmp);

    ManifestosMDFe& Manifestos() { return manifestos_; }
    const LinhaMDFe& Linha() const { return linha_; }
    // The company's new row (not stored), as texts by column.
    common::Valores Nova(const EmpresaMDFe& e);
    std::optional<common::Valores> Ler(int codigo, const std::vector<int>& pais = {}) override;
    common::Resultado Gravar(bool inserindo, const common::Valores& v, const std::vector<int>& pais = {},
                             std::optional<int> codigo = std::nullopt) override;
    common::Resultado PodeExcluir(int codigo, const std::vector<int>& pais = {}) override;

protected:
    common::Resultado ExcluiNoServico(int codigo, const std::vector<int>& pais) override;

private:
    ManifestosMDFe manifestos_;
    LinhaMDFe linha_;
};

// Fills the manifest's document from the row (road modal, layout 3.00, cMDF
// drawn at random). A row without series, number, postal code or
// municipality raises before anything is built.
void PreencheMDFe(fiscal::mdfe::TMDFe& m, const LinhaMDFe& l, const EmpresaMDFe& e, const ParametrosMDFe& p);

// The folders under MDFE_PASTA, each created when missing.
struct PastasMDFe {
    std::string Raiz, Transmitidas, Eventos, Canceladas, Logs, PDFs;
};
PastasMDFe CriaPastas(const std::string& raiz);

// The component as the manifest form sets it: layout 3.00, synchronous
// reception, saving by month with the literal, certificate by serial number
// in the station's certificate folder.
void ConfiguraComponente(fiscal::mdfe::TOrviMDFe& c, const EmpresaMDFe& e, const ParametrosMDFe& p,
                         const PastasMDFe& pastas, const std::string& pastaSchemas,
                         const std::string& pastaCertificados);

// The first day of the month the access key carries (its YYMM), the month
// the component files the authorised manifest under; `seNaoHouver` for a key
// without a valid one.
platform::sys::TDateTime MesDaChave(const std::string& chave, platform::sys::TDateTime seNaoHouver);

}  // namespace backoffice::mdfe

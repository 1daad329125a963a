#pragma once
// TdmEFDFiscal: the EFD ICMS/IPI generation of the back office. One instance
// lives from start-up to the end (its inventory and writer keep their values
// between runs); GeraSped reads the company's month in one transaction of its
// own and fills the writer block by block. Windowless: the form hands it the
// database and a progress sink.
#include "backoffice/fiscal/icones_sped.h"
#include "backoffice/fiscal/regras_sped.h"

#include <fiscal/sped/efdicms/spedfiscal.h>
#include <platform/db/database.h>
#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>

#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform::db {
class Transaction;
class Query;
class QueryCache;
}  // namespace platform::db

namespace backoffice::fiscal {

namespace efd = ::fiscal::sped::efdicms;


// Data the file needs and the database does not hold (a participant without
// document, the accountant's e-mail, the Bahia C495): nothing is made up, the
// run stops and names the rows.
class EEFDFiscalDados : public std::runtime_error {
public:
    explicit EEFDFiscalDados(std::vector<std::string> linhas);
    const std::vector<std::string>& Linhas() const { return linhas_; }

private:
    std::vector<std::string> linhas_;
};

// ---- rules (plain functions) ----
// EMPRESA.VERSAO_EFD 1/2/3/4/other to layout "004"/"005"/"006"/"009"/"020".
efd::TOrviVersaoLeiauteSPEDFiscal CodVerDaVersao(int versaoEfd);
// The layout in force for a period starting on `dataIni` (the published table).
efd::TOrviVersaoLeiauteSPEDFiscal VersaoEfdDoPeriodo(platform::sys::TDateTime dataIni);
// For a period past the table's last row (from the year after its start), the log line
// saying which layout it took; empty otherwise.
std::string AvisoVersaoAlemDaTabela(platform::sys::TDateTime dataIni);
// The layout a file of that period declares: the period's, or the setting's when later.
efd::TOrviVersaoLeiauteSPEDFiscal VersaoEfdGerada(platform::sys::TDateTime dataIni, int versaoEfd);
// EMPRESA.PERFIL_EFD "A"/"B"/"C"; anything else stays A.
efd::TOrviIndPerfil PerfilDe(std::string_view perfil);
// COD_PRO filled on the left with "0" to 8 characters.
std::string CodItem(std::string_view codPro);
// "12SPEDFiscal_01022024.txt".
std::string NomeArquivoSped(int codEmp, platform::sys::TDateTime dataIni);
// NOTA_FISCAL.FRETE_CONTA_NF "1".."4" to IND_FRT ("0" otherwise).
efd::TOrviIndFrt IndFrtDaNota(std::string_view freteConta);
// An NFC-e group's CST: two characters get a leading "0".
std::string CstNFCe(std::string_view cst);
// 0150 documents from a participant's CNPJ/CPF and state registration; false
// when the document is empty (the row cannot be written).
struct DocumentoParticipante {
    std::string cnpj, cpf, ie;
};
bool DocumentoDoParticipante(std::string_view documento, std::string_view ie, DocumentoParticipante& out);

// ---- the inventory of block H ----
struct InventarioSped {
    int codigo = 0;
    platform::sys::TDateTime dataEstoque = 0, dataInventario = 0;
};
// SP_INSERT_INVENTARIO and SP_GERA_INVENTARIO in one unit of work: the new
// inventory, or an exception with nothing left behind.
InventarioSped GeraInventarioSped(platform::db::Database& db, int codEmp, platform::sys::TDateTime dataEstoque,
                                  platform::sys::TDateTime dataInventario, bool zerados);

// Where the run reports: a text with its icon; `processa` lets the window
// answer between lines (may be empty).
struct ProgressoSped {
    std::function<void(const std::string&, int)> linha;
    std::function<void()> processa;
};

class TdmEFDFiscal {
public:
    TdmEFDFiscal();
    ~TdmEFDFiscal();
    TdmEFDFiscal(const TdmEFDFiscal&) = delete;
    TdmEFDFiscal& operator=(const TdmEFDFiscal&) = delete;

    // One whole run. The file is "<pasta>SPED_Fiscal/<codEmp>SPEDFiscal_<ddmmyyyy>.txt"
    // (`pasta` ends with "/"; the program's folder when empty). False when the
    // company does not exist (said through the progress). On an exception the
    // writer is reset, the transaction rolled back and no file is left.
    bool GeraSped(platform::db::Database& db, int codEmp, platform::sys::TDateTime dataIni,
                  platform::sys::TDateTime dataFim, const ProgressoSped& progresso, const std::string& pasta = "");

    // Set when the writer reported a check during the last run.
    bool Errogeracao() const { return errogeracao_; }

    // The inventory block H reports (0 = none); kept between runs.
    int CodInventario = 0;
    platform::sys::TDateTime data_inv_ini = 0, data_inv_fim = 0;
    void UsaInventario(const InventarioSped& inv);

    int EmpresaGerada = 0;
    platform::sys::TDateTime FDataIni = 0, FDataFim = 0;

    efd::TOrviSPEDFiscal& OrviSPEDFiscal1() { return writer_; }

    // The instance the start-up made (null before it and after it ends).
    static TdmEFDFiscal* Instancia();

private:
    struct Execucao;
    void OrviSPEDFiscal1Error(const std::string& msnError);
    void AbreTabelas();
    void Bloco_0();
    void Bloco_C();
    void Bloco_D();
    void Bloco_E();
    void Bloco_G();
    void Bloco_H();
    void Bloco_1();
    void FechaTudo();
    bool BuscaPag(int codNf);
    bool BuscaPagENT(int codEnt);
    void Linha(const std::string& texto, int icone);
    void Documento(const std::string& texto);

    // Block C (efd_fiscal_blococ.cpp).
    void BlocoC_NFCe();
    void BlocoC_Notas();
    void BlocoC_Entradas();
    void BlocoC_ECF();
    // Every C100's COD_PART must be a written 0150.
    void ParticipanteConhecido(const std::string& codPart, const std::string& linha);

    efd::TOrviSPEDFiscal writer_;
    bool errogeracao_ = false;
    std::unique_ptr<Execucao> run_;  // alive during GeraSped only
};

}  // namespace backoffice::fiscal

#pragma once
// TdmRegistrosdoPaf: the PAF-ECF register blocks A, H, P, D, E and S built
// from the database into a register writer (fiscal/paf's TOrviPAF), and the
// database's change checks that mark a record changed outside the program.
// No windows: errors are exceptions for the caller to show.
#include "pos/core/dm.h"

#include <fiscal/paf/paf.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pos::paf {

using platform::sys::TDateTime;

// Rules of the builders, as plain functions.
// A2 document type: "1" coupon, "2" non-fiscal voucher, "3" invoice, else "".
std::string TipoDocumentoA2(std::string_view tipoDocumento);
// P2 tax situation: "S" for a service group, else by TIPO_GRP "TRI" "T",
// "ISE" "I", "ST" "F", "NT" "N"; any other type gives "" (never the previous
// product's situation).
std::string SituacaoP2(std::string_view icmsServico, std::string_view tipoGrp);
// D3/D4 SIT_TRIB: as P2 by TIPO_GRP, with "SER" "S"; any other type "".
std::string SituacaoD3(std::string_view tipoGrp);
// The DAV number: left-padded with "0" to 13.
std::string NumeroDAV(std::string_view sequencia);
// The product codes of a partial stock list ("12,7,30"); blanks around a
// code are ignored. Anything but whole numbers throws, so no text of the
// list ever reaches the statement.
std::vector<int> CodigosProdutos(std::string_view lista);

class TdmRegistrosdoPaf {
public:
    explicit TdmRegistrosdoPaf(ContextoJanelas& dm);
    ~TdmRegistrosdoPaf();
    TdmRegistrosdoPaf(const TdmRegistrosdoPaf&) = delete;
    TdmRegistrosdoPaf& operator=(const TdmRegistrosdoPaf&) = delete;

    // The writer whose blocks the builders fill (the registers file's).
    fiscal::paf::TOrviPAF* PAF = nullptr;

    void MontaA2_MeiosPagamento(TDateTime inicio, TDateTime fim);
    void MontaRegistrosH2(TDateTime inicio, TDateTime fim);
    // A database error rolls back and leaves the block as far as it got.
    void MontaP2_Produtos();
    void MontaRegistrosD(TDateTime inicio, TDateTime fim);
    // `produtos`: "" for every product, else a comma-separated code list.
    void MontaE_Estoque(const std::string& produtos);
    void MontaRegistrosS(TDateTime inicio, TDateTime fim);
    // The U1 inclusion/exclusion flag: R01, D1, H2, E1, P1 in that order.
    bool Verifica_IncExc_U1(TDateTime inicio, TDateTime fim);

    // Change checks: true for an unchanged record ...
    bool Verifica_Alteracao_A2(int codigo, int codEmp, int codCaixa);
    bool Verifica_Alteracao_H2(int coo, int codEmp, int codCaixa);
    bool Verifica_prod_alterado(int codPro);
    bool Empresa_Valido(int codEmp);
    bool Registro_E2_valido(int codEmp, int codPro);
    bool Registro_E3_Valido(int codEmp, int codCaixa);
    bool Verifica_Alteracao_D2(int codOrcamento);
    bool Verifica_alteracao_D3(int codigo, int ordem);
    // ... and true when rows were added or deleted outside the program.
    bool VerificaIncExc_D1(TDateTime inicio, TDateTime fim);
    bool VerificaIncExc_H2(TDateTime inicio, TDateTime fim);
    bool Registro_E1_InclusaoExclusao(int codEmp, int codCaixa);
    bool Verifica_IncExc_P1();
    // The R01 inclusion/exclusion check the data module shares with U1.
    bool Verifica_IncExc_R01(TDateTime inicio, TDateTime fim);

    // One check procedure by the statement given; true when ALTERADO is "N".
    // Parameters are bound in statement order.
    bool NaoAlterado(const std::string& sql, const std::vector<platform::db::Value>& valores);

private:
    fiscal::paf::TOrviPAF& Paf();

    ContextoJanelas& dm_;
    std::unique_ptr<platform::db::Transaction> blocoVII_, registros_;
};

}  // namespace pos::paf

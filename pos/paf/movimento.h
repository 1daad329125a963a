#pragma once
// The PAF-ECF registers file of a register and period (GeraMovimento: R01 to
// R07, then the blocks of TdmRegistrosdoPaf, written and signed by the
// register writer) and the signed list of authenticated files MVPDvGen.txt
// (Gera_RegistroN). No windows: messages through the context's Aviso, progress
// through a hook, errors as exceptions for the form that started it.
#include "pos/paf/registros.h"

#include <devices/ecf/component/ecf.h>
#include <estacao/identidade_paf.h>
#include <fiscal/paf/aac.h>
#include <fiscal/paf/ead.h>
#include <fiscal/paf/paf.h>

#include <functional>
#include <string>
#include <vector>

namespace pos::paf {

using ::estacao::LeIdentidadePAF;
using ::estacao::TIdentidadePAF;

// The registers file's name for the period (without folder): iTag 0
// "RegistrosPAF" + ddmmyyyy + ddmmyyyy + ".TXT"; iTag 1 the national code,
// the last 14 characters of the serial (left-padded with "0") and the last day.
std::string NomeArquivoMovimento(int iTag, TDateTime inicio, TDateTime fim, const std::string& codigoNacional,
                                 const std::string& numeroSerie);

// R05 discount and surcharge of an item DESCONTO: a positive value is a
// discount, a negative one a surcharge; the item total is unit x quantity
// less the discount only.
struct TDescontoItem {
    Currency Desconto, Acrescimo, Total;
};
TDescontoItem DescontoItemR05(Currency valorUnitario, Currency quantidade, Currency desconto);

class TMovimentoPAF {
public:
    // `aac` and `ead`: the printer component's auxiliary file and signature.
    TMovimentoPAF(ContextoJanelas& dm, TdmRegistrosdoPaf& registros, fiscal::paf::TOrviAAC* aac, fiscal::paf::TOrviEAD* ead);
    ~TMovimentoPAF();

    fiscal::paf::TOrviPAF PAF;
    TIdentidadePAF Identidade;
    // The printer whose coupon footer carries the list's MD5 (Gera_RegistroN).
    devices::ecf::TOrviECF* ECF = nullptr;
    // The step being built ("Gerando Registros R01" ...), for the status window.
    std::function<void(const std::string&)> Progresso;

    // Writes and signs the registers file of register `numeroECF`; the file's
    // full name, or "" when the register is not configured or the server
    // cannot be reached (told through Aviso). Other errors are raised.
    std::string GeraMovimento(int numeroECF, TDateTime inicio, TDateTime fim, const std::string& parcial, int iTag);
    // GeraMovimento up to the written file: the blocks built in PAF (the
    // writer clears them once it has saved) and the file's full name.
    std::string MontaMovimento(int numeroECF, TDateTime inicio, TDateTime fim, const std::string& parcial, int iTag);
    // MVPDvGen.txt in `pasta` (the program folder) over the identity's
    // programs; its MD5. A program that cannot be read raises the file error.
    std::string Gera_RegistroN(const std::string& pasta);

    bool Verifica_Alteracao_R01(int codEmp, int codCaixa);
    bool Verifica_Alteracao_R02(int codMapa, int codEmp, int codCaixa);
    bool Verifica_Alteracao_R03(int codMapa, int codGrp, int codEmp, int codCaixa);
    bool Verifica_Alteracao_R04(int codCaixa, int codEmp, int codCli, int codVen);
    bool Verifica_Alteracao_R05(int codEmp, int codCaixa, int ordem, int codVen, int codPro);
    bool Verifica_Alteracao_R06(int codigo, int codEmp, int codCaixa);
    bool Verifica_Alteracao_R07(int codEmp, int codCaixa, int codigo);

    // The folder the file goes to (the PAF folder, mapped) and the name the
    // messages show (the setting's own spelling).
    std::string PastaArquivos() const;

private:
    struct Ecf;
    void Passo(const std::string& texto);
    void Gera_R01(int caixa, TDateTime inicio, TDateTime fim, const Ecf& e);
    void Gera_R02(int caixa, TDateTime inicio, TDateTime fim);
    void Gera_R04(int caixa, TDateTime inicio, TDateTime fim);
    void Gera_R06(int caixa, TDateTime inicio, TDateTime fim);

    ContextoJanelas& dm_;
    TdmRegistrosdoPaf& registros_;
    fiscal::paf::TOrviAAC* aac_;
    fiscal::paf::TOrviEAD* ead_;
    std::unique_ptr<platform::db::Transaction> tipoR_;
    int numeroUsuario_ = 0;
};

}  // namespace pos::paf

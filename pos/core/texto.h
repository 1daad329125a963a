#pragma once
// Small text procedures of the point of sale: the CPF/CNPJ check, the
// scramble of the fiscal switches of older PafEcf.ini files, the
// punctuation strip of the NFC-e, and the binding to the printer maker's
// MFD library.
#include <estacao/texto.h>
#include <platform/lib/library.h>

#include <memory>
#include <string>

namespace pos {

// Digits only (other characters ignored); 11 digits as a CPF, 14 as a
// CNPJ, with both check digits. A document of one repeated digit is refused.
bool ValidaCPFCNPJ(const std::string& texto);
using ::estacao::Criptografa;
using ::estacao::RetiraMascaraCompleta;
// The text between the first start delimiter and the first end delimiter.
std::string CopiaEntre(const std::string& texto, const std::string& inicio, const std::string& fim);
// (width - length) div 2 fills on each side; a wider text stays.
std::string CentralizaTexto(const std::string& texto, const std::string& largura, const std::string& preenchimento);
// The refusal of a typed value that is not a whole number, naming its field:
// "Informe o campo Série." when empty, else "Série: 'x1' não é um número inteiro válido."
std::string TextoNumeroInvalido(const std::string& campo, const std::string& digitado);
// "ddmmyyhhnnss" of the printer as "dd/mm/yy" / "hh:nn:ss"; any other text
// gives today's date / the current time.
std::string FormataDataECF(const std::string& dataHora);
std::string FormataHoraECF(const std::string& dataHora);

// The three configuration switches ("S"/"N" each); false when the text is not
// exactly three such characters.
bool LeParametrosConf(const std::string& texto, bool& conf1, bool& conf2, bool& conf3);

class TDLLBemaMFD {
public:
    TDLLBemaMFD();
    bool DLLLoaded() const;
    bool MP2100Loaded() const { return mp2100Loaded_; }
    bool MP2100 = false;
    // -1 when the library or its export is missing.
    int BemaGeraRegistrosTipoE(const std::string& memFileName, const std::string& reportFileName,
                               const std::string& dataInicial, const std::string& dataFinal,
                               const std::string& razaoSocial, const std::string& endereco, const std::string& modelo,
                               const std::string& cmd, const std::string& crz, const std::string& cro,
                               const std::string& coo, const std::string& gnf, const std::string& ccf,
                               const std::string& cvc, const std::string& cbp, const std::string& grg,
                               const std::string& cmv, const std::string& cfd, const std::string& gt,
                               const std::string& necf, const std::string& bp);
    int BemaGeraTxtPorCOO(const std::string& mfdFileName, const std::string& txtFileName, int usuario, int cooInicial,
                          int cooFinal);

private:
    void EscolheBiblioteca();
    std::unique_ptr<platform::lib::TOrviLibrary> lib_;
    bool mp2100Loaded_ = false;
};

}  // namespace pos

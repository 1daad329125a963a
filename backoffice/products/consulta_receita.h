#pragma once
// The company-data lookup by CNPJ behind TfmConsultaReceita: the provider
// that talks to the public company register is set by the program (none is
// built in here); with no provider every query ends in "Erro na Consulta...".
#include <platform/sys/datetime.h>

#include <memory>
#include <string>

namespace backoffice::products {

enum class TTipoConsultaReceita { consCPF, consCNPJ };

struct DadosReceita {
    std::string Tipo, Razao, Fantasia, Endereco, Numero, Complemento, Bairro, Cidade, UF, CEP, Situacao;
    platform::sys::TDateTime Abertura{};
};

class ProvedorReceita {
public:
    virtual ~ProvedorReceita() = default;
    // The captcha picture (PNG bytes) of a company or a person query.
    virtual std::string Captcha(TTipoConsultaReceita tipo) = 0;
    // True with the data when the register answered.
    virtual bool Consulta(const std::string& cnpj, const std::string& captcha, bool removerEspacosDuplos,
                          DadosReceita& dados) = 0;
};
void DefineProvedorReceita(std::shared_ptr<ProvedorReceita> p);
std::shared_ptr<ProvedorReceita> ProvedorReceitaAtual();

// One query: the status text to show and, on success, the data.
struct RespostaReceita {
    bool ok = false;
    std::string status;
    DadosReceita dados;
};
RespostaReceita ConsultaReceita(TTipoConsultaReceita tipo, const std::string& cnpj, const std::string& captcha,
                                bool removerEspacosDuplos);

}  // namespace backoffice::products

#pragma once
// What the sign-in and the company choice ask of the program, without
// windows: the windows call it and show what it answers; the data module
// behind it (EntradaDoModulo) keeps the connection and the company switch.
#include "backoffice/base/sessao.h"

#include <common/password_change.h>

#include <functional>
#include <string>
#include <vector>

namespace backoffice {

class TDM;

struct AvisoVersao {
    bool ok = true;
    std::string mensagem;  // for MensagemDialogo, kind "ERRO"
    std::string titulo;
    std::string release;   // for the status bar ("Release: " + release)
};

struct Empresa {
    int codigo = 0;
    std::string razao;
    int tipo = 0;
    std::string cnpj;
    std::string foto;
};

enum class ResultadoLogin;
using ResultadoSenha = common::ResultadoSenha;

class Entrada {
public:
    virtual ~Entrada() = default;
    // The signed-in state (user, then company) as the steps leave it.
    virtual const backoffice::Sessao& Sessao() const = 0;
    virtual AvisoVersao VerificaVersao() = 0;
    virtual ResultadoLogin Entrar(const std::string& usuario, const std::string& senha) = 0;
    virtual ResultadoSenha AlterarSenha(const std::string& usuario, const std::string& atual, const std::string& nova,
                                        const std::string& repeticao) = 0;
    virtual std::vector<Empresa> Empresas() = 0;
    // Makes the company the program's; the warning to show ("" none).
    virtual std::string EscolheEmpresa(const Empresa& e) = 0;
    // The chosen company's NF-e parameters; false when they could not be read.
    virtual bool ConfiguraNFe() = 0;
    // Commits what the connection holds pending; `fecha` closes it after.
    virtual void Conclui(bool fecha) = 0;
};

// The program's steps on its data module, read at each call (it may be
// replaced between two windows); `nfe` configures the company's NF-e.
class EntradaDoModulo : public Entrada {
public:
    EntradaDoModulo(std::function<TDM&()> dm, std::function<bool()> nfe) : dm_(std::move(dm)), nfe_(std::move(nfe)) {}
    const backoffice::Sessao& Sessao() const override;
    AvisoVersao VerificaVersao() override;
    ResultadoLogin Entrar(const std::string& usuario, const std::string& senha) override;
    ResultadoSenha AlterarSenha(const std::string& usuario, const std::string& atual, const std::string& nova,
                                const std::string& repeticao) override;
    std::vector<Empresa> Empresas() override;
    std::string EscolheEmpresa(const Empresa& e) override;
    bool ConfiguraNFe() override { return !nfe_ || nfe_(); }
    void Conclui(bool fecha) override;

private:
    std::function<TDM&()> dm_;
    std::function<bool()> nfe_;
};

}  // namespace backoffice

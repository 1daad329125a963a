#pragma once
// The icons of the SPED generations' progress lists (EFD ICMS/IPI and
// EFD Contribuições show the same ones).
namespace backoffice::fiscal {

enum IconeSped {
    kIconeMensagem = 0,    // a check of the writer
    kIconeInventario = 1,  // "Inventário Concluido!"
    kIconeErro = 2,
    kIconeSucesso = 3,
    kIconeEtapa = 4,
    kIconeAguardando = 5,
    kIconeDocumento = 6,
};

}  // namespace backoffice::fiscal

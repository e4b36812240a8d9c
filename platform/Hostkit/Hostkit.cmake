# Sources of Hostkit by folder. scripts/check_sources.py fails when a source file under
# platform/Hostkit/ is in no list.
set(HOSTKIT_SOURCES
    # Email
    Email/SendEmailSettings.cpp Email/SendEmailSettings.h
    Email/SendEmailSettingsDialog.cpp Email/SendEmailSettingsDialog.h
    # top level
    EmailPhpSettings.cpp EmailPhpSettings.h
    ServerSettings.cpp ServerSettings.h
    ServerTesterConfig.cpp ServerTesterConfig.h
    # Tester
    Tester/ServerTester.cpp Tester/ServerTester.h
    Tester/ServerTesterDialog.cpp Tester/ServerTesterDialog.h
    Tester/ServerTrustDialog.cpp Tester/ServerTrustDialog.h
    # top level
    VariableEmailPhpSettings.cpp VariableEmailPhpSettings.h
    # Wallet
    Wallet/ConnexionEditDialog.cpp Wallet/ConnexionEditDialog.h
    Wallet/ConnexionWalletDialog.cpp Wallet/ConnexionWalletDialog.h
    Wallet/ConnexionWalletManager.cpp Wallet/ConnexionWalletManager.h
    # top level
    hostkit_global.h
)

# Read by ctest before it runs any test: every test runs in a session that states no
# language, so that razg and razg-table speak Russian, as the tests expect, whatever the
# developer's own locale. A test of the language rule sets its own environment on top.
set(ENV{LANG} C.UTF-8)
unset(ENV{LANGUAGE})
unset(ENV{LC_ALL})
unset(ENV{LC_MESSAGES})

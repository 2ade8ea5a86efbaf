# Copies the game's data (all of data/ but the desktop files) into a build folder's share/tavo, the layout
# the game has when installed. Run with -DSRC=<data folder> -DDST=<build>/share/tavo.
file(COPY "${SRC}/" DESTINATION "${DST}" PATTERN desktop EXCLUDE)
